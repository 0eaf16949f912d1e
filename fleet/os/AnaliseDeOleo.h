#pragma once
// Oil analyses: "Resultado De Análise De Óleo", one laboratory result (a colour) per date,
// machine and compartment, and its three reports: "Análises de Óleo" (the results with the
// accumulated values of the machine, the subassembly and the oil), "Análises de óleo por mês"
// (a colour grid of machine and compartment by month) and "Listagem de Óleos" (the oils of the
// models' compartments).
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

#include <QColor>
#include <QDate>

class QComboBox;
class QDateEdit;
class QLineEdit;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBMemo;
class TwwDBComboBox;

// The colour of a result's name (compared in capitals) as six hexadecimal digits in
// blue-green-red order; "000000" for any other name.
QString CorDoResultadoDeOleo(const QString &nome);
// The month grid's code of a result: "Verde" 1, "Vermelho" 2, "Amarelo" 3, "Laranja" 4,
// "Verde-Amarelo" 5, null for anything else; and the colour a cell of that code is painted.
QVariant CodigoDaCorDeOleo(const QString &resultado);
QColor CorDaCelulaDeOleo(const QVariant &codigo);

class TResultadoDeAnaliseDeOleo : public TEdicaoBase {
    Q_OBJECT
public:
    TResultadoDeAnaliseDeOleo(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryEquipamento{QStringLiteral("qryEquipamento")};
    db::Dataset qryCompartSM{QStringLiteral("qryCompartSM")};

    TDBChave *edtId = nullptr;
    TDBEdicao *edtData = nullptr, *edtPrefixo = nullptr, *edtCompartimento = nullptr;
    TDBEdicaoPesquisa *cbxPrefixo = nullptr, *cbxVeiculo = nullptr, *cbxCompartimento = nullptr;
    TwwDBComboBox *cbxResultado = nullptr;
    TDBMemo *memObservacoes = nullptr;

    // Fills a colour combo from a comma-separated list of names, each "name=colour".
    static void PreencherCores(QComboBox &combo, const QString &lista);
    static QString ObterCorDoResultado(const QString &nome) { return CorDoResultadoDeOleo(nome); }

    void edtDataEnter();
    void edtPrefixoExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

void AbrirResultadoDeAnaliseDeOleo(bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});

class TRelatorioAnalisesDeOleoVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioAnalisesDeOleoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TRelatorioAnalisesDeOleo : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioAnalisesDeOleo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QComboBox *cbxResultado = nullptr;
    QDateEdit *edtDe = nullptr, *edtAte = nullptr;

    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    static QStringList ConsultaDoMovimento();
};

class TAnalisesDeOleoPorMesVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TAnalisesDeOleoPorMesVisualizacao(QWidget *dono = nullptr);
    db::Dataset Analises{QStringLiteral("Analises")};
    // The grid: a row per machine and compartment, a column per month of the period.
    db::Dataset Grade{QStringLiteral("Grade")};
    QList<QDate> Meses;
    // The months of the period and the grid's layout.
    void MontarMeses(const QDate &de, const QDate &ate);
    // The grid from the analyses read: in a cell the month's latest result.
    void MontarGrade();
};

class TAnalisesDeOleoPorMes : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TAnalisesDeOleoPorMes(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDe = nullptr, *edtAte = nullptr;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    void AbrirDataSets() override;
    static QStringList ConsultaDasAnalises();
};

class TListagemDeOleosVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemDeOleosVisualizacao(QWidget *dono = nullptr);
    db::Dataset Oleos{QStringLiteral("Oleos")};
};

class TListagemDeOleos : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemDeOleos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    static QStringList ConsultaDosOleos();
};

void AbrirRelatorioAnalisesDeOleo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirAnalisesDeOleoPorMes(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemDeOleos(std::unique_ptr<TSolicitante> solicitante = {});
