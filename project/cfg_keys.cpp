#include "cfg_keys.h"

#include "prompter.h"
#include "state.h"
#include "textfile.h"

namespace Ostrel {

void WriteCfgKeys(const KeyTable& keys)
{
    try {
        WriteIniSection(CFGFile, "[OSTREL]", keys);
    } catch (const FileError& e) {
        MsgBox(e.message(), Buttons::OK, Icon::Exclamation);
    }
}

} // namespace Ostrel
