#ifdef KURVELON_WITH_PLOT
#include "cli/cli.h"

namespace kurvelon::cli {

int RunPlot(Session& s, const Arguments&) {
    *s.err << "kurvelon-cli: plot is not built yet\n";
    return kExitUsage;
}

}  // namespace kurvelon::cli
#endif
