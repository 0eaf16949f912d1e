#pragma once
// The corrective orders' reports: "Totalização de OSC" (the items of the corrective orders of a
// request period, done and open) and "Estatísticas de OSC" (opened, closed, pending and the
// closed percentage, month by month for one branch).
#include "fleet/relatorios/RelatorioDeOS.h"
#include "fleet/relatorios/TiposCorretivos.h"

#include <QDate>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

class TTotalizacaoDeOSCVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TTotalizacaoDeOSCVisualizacao(QWidget *dono = nullptr);
    db::Dataset Intervencoes{QStringLiteral("Intervencoes")};
    db::Dataset Parametros{QStringLiteral("Parametros")};
};

class TTotalizacaoDeOSC : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TTotalizacaoDeOSC(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TCodigoEDescricao Filial, Local, Grupo;
    QLineEdit *&edtFilial = Filial.Codigo;
    QLineEdit *&edtLocal = Local.Codigo;
    QLineEdit *&edtGrupo = Grupo.Codigo;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    TCaixasDosTiposCorretivos Tipos;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void PassarParametros() override;
    QString ObterTitulo() const { return Tipos.Tipos().Titulo(); }
    QString ObterFiltro() const;
};

// The kinds of statistics, in the order of the list.
enum class TTipoDeEstatistica { MensalPorAbertura, PeriodoGeral, PeriodoAcumulado };
struct TDescricaoDaEstatistica {
    const char *nome, *explicacao;
};
extern const TDescricaoDaEstatistica kTiposDeEstatistica[3];
// "Jan" … "Dez".
extern const char *const kMesesAbreviados[12];
// "Mar/2024" for any day of March 2024.
QString NomeDoMes(const QDate &d);
// Closed over opened times 100, opened taken as 1 when there are none; two places.
double PercentualFechado(double fechados, double abertos);

struct TLinhaDaEstatistica {
    int Ordem;
    QString Tipo, Mes;
    QDate Data;
    double Val;
};

// The work rows of one run, in a temporary table of the connection: runs of other workstations
// never see or replace them.
void MontarTabelaDeEstatisticas(db::Connection &conexao, TTipoDeEstatistica tipo, const TTiposCorretivos &tipos, const QDate &inicio,
                                const QDate &fim, const QString &filial, const std::function<void()> &antesDeEncher = {});
// The four rows a month read back from the connection's work rows, with the total after the
// last month ("Período Acumulado" adds none).
std::vector<TLinhaDaEstatistica> LerEstatisticas(db::Connection &conexao, TTipoDeEstatistica tipo, const QDate &fim);

class TEstatisticasDeOSCVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TEstatisticasDeOSCVisualizacao(QWidget *dono = nullptr);
    db::Dataset Estatisticas{QStringLiteral("Estatisticas")};
    db::Dataset Parametros{QStringLiteral("Parametros")};
    // The cross table printed: a line per `Tipo` in each block of months, the block's month
    // names in `T0`…`T5` and the figures in `V0`…`V5`; `Bloco` counts from 1.
    db::Dataset Cruzada{QStringLiteral("Cruzada")};
    static constexpr int kMesesPorBloco = 6;
    void Preencher(const std::vector<TLinhaDaEstatistica> &linhas);
};

class TEstatisticasDeOSC : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TEstatisticasDeOSC(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEstatisticasDeOSC() override;

    TCodigoEDescricao Filial;
    QLineEdit *&edtFilial = Filial.Codigo;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    QComboBox *cbxTipo = nullptr;
    TCaixasDosTiposCorretivos Tipos;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override { return {}; }
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void PassarParametros() override;
    TTipoDeEstatistica Tipo() const;
    QString ObterTipo() const;
    QString ObterFiltro() const;
    QString ObterTitulo() const { return Tipos.Tipos().Titulo(); }
};

void AbrirTotalizacaoDeOSC(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEstatisticasDeOSC(std::unique_ptr<TSolicitante> solicitante = {});
