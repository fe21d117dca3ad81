#pragma once

// What the login window shows.
struct LoginState {
};
