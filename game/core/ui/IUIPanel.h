#pragma once
// A screen that can be shown and hidden.
namespace Core::UI {

class IUIPanel {
public:
    virtual ~IUIPanel() = default;
    virtual void OpenPanel() = 0;
    virtual void ClosePanel() = 0;
};

}  // namespace Core::UI
