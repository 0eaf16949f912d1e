#pragma once

// The accounting reports' menu actions.
void RegistrarRelatoriosContabeis();
