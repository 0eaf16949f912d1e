#include "Repositorio/core/Versao.h"

QString ObterVersaoArquivo()
{
    return QStringLiteral(TESSELA_VERSAO);
}
