#pragma once
// TypeLogin: how the saved login was made. Only CustomID (the device id, guest) and Email are stored.
namespace Core::Login {

enum class TypeLogin { CustomID = 0, Email = 1, GooglePlay = 2, IOS = 3 };

}  // namespace Core::Login
