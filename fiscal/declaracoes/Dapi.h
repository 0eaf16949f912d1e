#pragma once
// The aid for filling in the DAPI of a branch and period: the entries and exits without ICMS
// credit by kind, the summary by origin and nature with the declaration's eleven columns, and
// the operations by state (or by municipality).
#include "fiscal/declaracoes/Declaracoes.h"
#include "fiscal/declaracoes/TabelaDeTrabalho.h"

class QCheckBox;

namespace fiscal {

// The CFOP's nature: a range of its digits 2 to 4 (of 2 and 3 for a three-digit code of the
// former coding), named apart for entries and exits.
struct TFaixaDaDapi {
    int De, Ate;
    const char *Entrada;
    const char *Saida;
};
const std::vector<TFaixaDaDapi> &FaixasDaDapi();          // four-digit codes
const std::vector<TFaixaDaDapi> &FaixasAntigasDaDapi();   // three-digit codes
// The nature of a CFOP (empty for a code in no range); an entry's x406 is fixed assets and its
// x407 consumption, not tax substitution.
QString NaturezaDaDapi(const QString &cfop, bool saida);
// "P", "O", "E": "Do próprio estado", "De outro estado", "Do exterior".
QString OrigemDaDapi(const QString &destorig);

class TDapiVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TDapiVisualizacao(QWidget *dono = nullptr);
    ~TDapiVisualizacao() override;
    TTabelaFiscalDeTrabalho Trabalho;
    bool PorMunicipio = false;
    void Calcular() override;
};

class TDapi : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TDapi(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QCheckBox *cbxMunicipio = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirDapi(std::unique_ptr<TSolicitante> solicitante = {});

}
