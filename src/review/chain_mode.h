// The chain-mode menu items and the help pages.
#pragma once

#include "form_state.h"
#include "platform.h"

#include <string_view>

namespace catena {

inline constexpr std::string_view InstructionsPage = "contiene/CATENAH.HTM";
inline constexpr std::string_view GameDescriptionPage = "contiene/CATENA.htm";

void SelectSimpleChain(FormState& form);
void SelectDoubleChain(FormState& form);
// Opens HelpSiteBase followed by the page in the desktop's browser.
void OpenHelpPage(const FormState& form, Platform& platform, std::string_view page);

} // namespace catena
