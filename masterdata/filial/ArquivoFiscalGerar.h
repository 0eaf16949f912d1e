#pragma once
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

// The data form of the branches' fiscal file (Sintegra): the place of its record datasets,
// which the designer of a branch's model offers. Until the fiscal books are built it holds
// the form's own main query only.
class TArquivoFiscalGerar : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TArquivoFiscalGerar(QWidget *dono = nullptr);
};
