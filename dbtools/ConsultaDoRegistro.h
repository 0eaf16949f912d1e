#pragma once
// The change log of the business tables (RegTab) read as events, filtered as the query window
// asks, and one record's history: each field down the side, its current value and its value at
// each event across, newest first.
#include "Repositorio/forms/janela/Janela.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace db {
class Connection;
}

namespace dbtools {

// One change event: the rows one login wrote on one record of one table in one second.
struct TEventoDoRegTab {
    QString Tabela;
    qint64 IdTabela = 0;
    QDateTime Data;
    QString Operacao; // "Inclusão", "Alteração", "Exclusão" (another letter as it stands)
    QString Operador;
    qint64 IdMin = 0, IdMax = 0;
    QString Campos; // the fields it touched, in writing order
};

struct TFiltroDoRegTab {
    QString Tabela;             // empty: every table
    std::optional<qint64> Id;   // none: every record
    QString Operacao;           // a word of the list, empty for all
    QDateTime De, Ate;          // invalid: no bound; compared to the second
    QString Operador, Campos;   // contained, letter case ignored
};

// The events of the log matching the filter, by date, table and record. Every value is bound.
std::vector<TEventoDoRegTab> ListaRegTab(db::Connection &conexao, const TFiltroDoRegTab &filtro);

// The tables the query lists: the logged business tables that exist in the database.
QStringList TabelasDaConsulta(db::Connection &conexao);

struct THistoricoDoRegistro {
    QString Titulo;
    QStringList Campos;                 // rows, sorted without regard to case
    QStringList Colunas;                // "Valor atual", then one per event, newest first
    std::vector<QStringList> Celulas;   // per field, per column
};
// One record's history. The table must be one the log follows (its name checked against the
// catalogue); its key is the one the triggers log.
THistoricoDoRegistro HistoricoDoRegistro(db::Connection &conexao, const QString &tabela, qint64 id);

void AbrirManutencaoRegTab();
void AbrirHistoricoRegTab(const QString &tabela, qint64 id);

// The customisation tables' triggers into RegVer (the log's third class), an administrator's only:
// the tables refused ("table: error"), each keeping its former triggers; empty when all took them.
QStringList AtualizarTriggersDasCustomizacoes(db::Connection &adm, const QString &quem);

// The menu's actions of the log: the query window, "Atualizar triggers..." and
// "Atualizar triggers das customizações...".
void RegistrarConsultaDoRegistro();

}

class TManutencaoRegTab : public TJanela {
    Q_OBJECT
public:
    explicit TManutencaoRegTab(QWidget *dono = nullptr);
    void Pesquisar();
    QTableWidget *grdEdicao = nullptr;
    QComboBox *edtTabela = nullptr, *edtOperacao = nullptr;
    QLineEdit *edtId = nullptr, *edtOperador = nullptr, *edtCampos = nullptr;
    QDateTimeEdit *edtDe = nullptr, *edtAte = nullptr;
    QToolButton *edtIdTabela = nullptr, *spbImprimir = nullptr;
    // "Imprimir lote": the listed events as the generic listing under the window's caption.
    void spbImprimirClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QStringList Filtro() const;
    void PesquisarSeMudou();
    void AbrirHistoricoDaLinha();
    QStringList lembrado_;
    std::vector<dbtools::TEventoDoRegTab> eventos_;
};

class THistoricoRegTab : public TJanela {
    Q_OBJECT
public:
    explicit THistoricoRegTab(QWidget *dono = nullptr);
    void Iniciar(const QString &tabela, qint64 id);
    QTableWidget *strGrid = nullptr;
};
