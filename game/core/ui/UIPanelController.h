#pragma once
// Base of screens that live in their scene from the start (T is the screen class): a singleton whose
// Panel is switched on by OpenPanel and off by ClosePanel. The open and close buttons call the screen's
// own (most-derived) OpenPanel/ClosePanel. On the first frame Init and SetUp run, then ClosePanel when
// IsAutoClosePanel. Set the fields in the scene's builder, before the creation step.
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/IUIPanel.h"

namespace Core::UI {

template <typename T>
class UIPanelController : public Core::DesignPattern::Singleton<T>, public IUIPanel {
public:
    Engine::Ref<Engine::Node> Panel;
    bool IsAutoClosePanel = false;
    std::vector<Engine::Ref<Engine::Button>> BtnClosePanels;
    std::vector<Engine::Ref<Engine::Button>> BtnOpenPanels;

    void OpenPanel() override {
        if (Engine::Node* panel = Panel.Get()) panel->SetActive(true);
    }
    void ClosePanel() override {
        if (Engine::Node* panel = Panel.Get()) panel->SetActive(false);
    }

protected:
    void Awake() override {
        Core::DesignPattern::Singleton<T>::Awake();
        Engine::Ref<UIPanelController> self(this);
        for (auto& button : BtnClosePanels)
            if (button)
                button->OnClick.AddListener([self] {
                    if (self) self->ClosePanel();
                });
        for (auto& button : BtnOpenPanels)
            if (button)
                button->OnClick.AddListener([self] {
                    if (self) self->OpenPanel();
                });
    }
    void Start() override {
        Init();
        SetUp();
        if (IsAutoClosePanel) ClosePanel();
    }
    virtual void Init() {}
    virtual void SetUp() {}
};

}  // namespace Core::UI
