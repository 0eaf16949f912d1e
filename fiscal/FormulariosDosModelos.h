#pragma once
// The data forms the designer of a template-driven file opens over, created by name for the
// branch editor and the options window ("ArquivoFiscalGerar", "ArquivoDPMPGerar",
// "BHISSDigitalFormato", "DirfVisualizacao"): each publishes its generator's datasets to its report.
#include "fiscal/dpmp/ArquivoDPMP.h"
#include "fiscal/sintegra/ArquivoFiscalGerar.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <memory>

namespace fiscal {

class TArquivoFiscalGerarFormulario : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TArquivoFiscalGerarFormulario(QWidget *dono = nullptr);
    ~TArquivoFiscalGerarFormulario() override;
    TArquivoFiscalGerar Gerador;
};

class TArquivoDPMPGerarFormulario : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TArquivoDPMPGerarFormulario(QWidget *dono = nullptr);
    ~TArquivoDPMPGerarFormulario() override;
    TArquivoDPMPGerar Gerador;
};

// Sets the four creators; called by RegistrarFiscal.
void RegistrarFormulariosDosModelos();

}
