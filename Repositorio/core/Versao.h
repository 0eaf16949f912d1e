#pragma once
#include <QString>

// The program file's version, "major.minor.revision.build".
QString ObterVersaoArquivo();
