#pragma once

#include <optional>

#include "services/bean/resp_upload_picture.h"

// What the contract detail holds of its own: the agreement uploaded for it, none until an upload
// succeeds, and whether the dialog is done.
struct OptionPopDetailState {
    std::optional<RespUploadPicture> upload;
    bool closed = false;
};
