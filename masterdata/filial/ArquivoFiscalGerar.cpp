/*
 * Only sets the object name and caption; the behaviour comes from the base form.
 */
#include "masterdata/filial/ArquivoFiscalGerar.h"

TArquivoFiscalGerar::TArquivoFiscalGerar(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ArquivoFiscalGerar"));
    setWindowTitle(QStringLiteral("Arquivo fiscal"));
}
