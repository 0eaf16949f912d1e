#pragma once
// "Impressão de ordem de carregamento intermunicipal" and "Impressão de ordem de carregamento",
// one window over a table (`TipoDaImpressaoDeOrdem`): the loading orders with their sender,
// recipient and lines; with "Numerar ordens" only the unbilled, unnumbered ones, each given its
// number in the database before the job starts (`ReservarNumeracaoDasOrdens`).
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QSpinBox;
namespace db {
class Connection;
}

namespace frete {

struct TipoDaImpressaoDeOrdem {
    const char *Nome, *Titulo;
    const char *Tabela, *Itens;
    const char *TituloDoLeiaute;
};
const TipoDaImpressaoDeOrdem &ImpressaoDeOrdemIntermunicipal();
const TipoDaImpressaoDeOrdem &ImpressaoDeOrdemMunicipal();

// The number the next numbered print of the kind starts from (1 before the first).
int ProximoNumeroDasOrdens(db::Connection &empresa, const TipoDaImpressaoDeOrdem &tipo);

struct NumeracaoReservada {
    QList<int> Ordens, Numeros;  // in the print's order
    int Proximo = 0;
};
// In one transaction: the first number is the larger of the kind's next and `primeiro`; each
// order takes the next number only while it is unbilled and unnumbered, else the whole run is
// refused naming it; the kind's next moves past the last number given.
NumeracaoReservada ReservarNumeracaoDasOrdens(db::Connection &empresa, const TipoDaImpressaoDeOrdem &tipo, const QList<int> &ordens,
                                              int primeiro);

QString SqlDaImpressaoDasOrdens(const TipoDaImpressaoDeOrdem &tipo);
inline constexpr const char *CondicaoDaNumeracao = "WHERE ( Numint IS NULL ) AND ( Numdoc IS NULL OR Numdoc = 0 )";

}

class TImpressaoOrdemCarregamentoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TImpressaoOrdemCarregamentoVisualizacao(const frete::TipoDaImpressaoDeOrdem &tipo, QWidget *dono = nullptr);
    db::Dataset OrdemCarregamento{QStringLiteral("OrdemCarregamento")};
    db::Dataset *Itens = nullptr;
};

class TImpressaoOrdemCarregamento : public TRelatorioFrp {
    Q_OBJECT
public:
    TImpressaoOrdemCarregamento(const frete::TipoDaImpressaoDeOrdem &tipo, QWidget *dono = nullptr,
                                std::unique_ptr<TSolicitante> solicitante = {});

    const frete::TipoDaImpressaoDeOrdem &Tipo;
    QGroupBox *gbxRegistro = nullptr;
    QSpinBox *edtPrimeiraOrdem = nullptr;
    QCheckBox *cbxRegistro = nullptr;
    // The numbers the run took, kept for the word after a job that did not print.
    frete::NumeracaoReservada Reservada;

    void AtualizarControles() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    // Without an order chosen the orders print, and are numbered, by their own number.
    void AplicarOrdem() override;
    // With numbering: the numbers taken in the database before anything prints.
    void AntesDeImprimir() override;
    // A job that did not print keeps the numbers it took, and says which.
    void AposImprimir(bool ok) override;
    void RestaurarMemorias() override;
};

namespace frete {
void AbrirImpressaoOrdemCarregamento(const TipoDaImpressaoDeOrdem &tipo, std::unique_ptr<TSolicitante> solicitante = {});
}
