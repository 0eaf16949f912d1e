#pragma once
// The seven reports of the freight contracted for the goods sold, one report over a table
// (`TipoDoRelatorioDeFrete`): weight, freight, price by weight and ICMS of the contracted items
// of a period, by product, client or state, or grouped by one of these and listed by another.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <vector>

class QRadioButton;
class TCampoDeData;

namespace frete {

struct ChaveDoRelatorio {
    const char *Codigo, *Nome;  // the key's columns in the list
    const char *Titulo;
};

struct TipoDoRelatorioDeFrete {
    const char *Nome, *Titulo, *TituloDaVisualizacao;
    const ChaveDoRelatorio *Grupo;  // null: one key, its rows in the user's order
    const ChaveDoRelatorio &Linha;
    const char *TotalDoGrupo;
    bool PeriodoEscolhido;  // issue or competence date
};
const std::vector<const TipoDoRelatorioDeFrete *> &RelatoriosDeFrete();

// The report's statement; the contracting's ICMS is shared among its items by their freight.
QString SqlDoRelatorioDeFrete(const TipoDoRelatorioDeFrete &tipo, bool competencia);

}

class TRelatorioDeFreteVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRelatorioDeFreteVisualizacao(const frete::TipoDoRelatorioDeFrete &tipo, bool competencia, QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TRelatorioDeFrete : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioDeFrete(const frete::TipoDoRelatorioDeFrete &tipo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    const frete::TipoDoRelatorioDeFrete &Tipo;
    TCampoDeData *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QRadioButton *rdbEmissao = nullptr, *rdbCompetencia = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
};

namespace frete {
void AbrirRelatorioDeFrete(const TipoDoRelatorioDeFrete &tipo, std::unique_ptr<TSolicitante> solicitante = {});
}
