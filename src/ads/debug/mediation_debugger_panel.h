// The mediation debugger's panel: a dark card in the window's top-left corner with the formats, the
// networks' readiness and the last events in fixed columns, laid out for each arrangement with text a
// phone can read. It stands above everything, the sandbox full-screen ad included, and stays left of that
// ad's close button, or above it on a phone held upright, at every window size.
#pragma once

#include "platform/ui/widget.h"

namespace vantoro {

class MediationDebugger;

class MediationDebuggerPanel : public ComponentBase<MediationDebuggerPanel, UiPanel> {
public:
    MediationDebuggerPanel();

    const MediationDebugger* debugger = nullptr;

    void render(DrawList& out, float scale) const override;
    // A read-out, not a control: presses go through to whatever it stands over.
    [[nodiscard]] bool blocksInput() const override { return false; }
};

}  // namespace vantoro
