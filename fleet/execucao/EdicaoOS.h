#pragma once
// "Ordem de serviço: Edição": the orders listed by a search, one of them on its page with its
// items on the page "Itens". The header is saved by GravarOS in one transaction with the
// pending services it hands on; the items are written by the item window.
#include "Repositorio/forms/janela/Janela.h"
#include "fleet/execucao/PainelCorretivo.h"
#include "fleet/os/GeracaoPreventiva.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBCheckBox;
class TDBDataHora;
class TDBEdicao;
class TDBMemo;
class TItensDaOS;
class TwwDBComboBox;
namespace ui {
class DatasetGrid;
}

// What the three arguments make of the window.
struct TModoDaEdicaoOS {
    QString legenda;
    // The items an order of a corrective mode is listed by; empty: every order.
    QString condicaoDosItens;
    QStringList subtipos;  // empty: the dictionary's list
    bool subtipoVisivel = true;
    QStringList aplicacoes;
    bool aplicacaoVisivel = false;
};
TModoDaEdicaoOS ModoDaEdicaoOS(bool manutencao, int tipoDeOS, int subtipoCorretiva);

// The search box's text: empty lists nothing, "*" everything, a whole number of 1 or more that
// order, anything else is looked for as text (and, read as a date, as the request date).
struct TBuscaDaOS {
    enum Tipo { Nada, Todas, Numero, Texto } tipo = Nada;
    int numero = 0;
    QString texto;
    QDate data;
};
TBuscaDaOS InterpretarBuscaDaOS(const QString &texto);

// An operator manages an order unless `GerenciarOSdeTerceiros` is "N" and the order has a login
// of someone else (logins compared trimmed, in upper case).
bool PodeGerenciarOS(const QString &gerenciarDeTerceiros, const QString &loginDaOS, const QString &operador);
// The closing right of a corrective mode: `PodeFecharOSdeSubconjunto` in a subassembly,
// `PodeFecharOSdeAnalise` for an oil analysis, `PodeFecharOS` otherwise.
QString DireitoDeFechamento(int subtipoCorretiva, const QString &tipoDoServico);

// Deletes an order with ExcluirOSdoMT in a transaction of its own, after the operator's rights:
// "Você não tem permissão para deletar essa OS." otherwise. A line of the operations log tells.
void ExcluirOS(db::Connection &conexao, int numos, int tipoDeOS, int subtipoCorretiva, const QString &tipoDoServico);

class TEdicaoOS : public TJanela {
    Q_OBJECT
public:
    TEdicaoOS(QWidget *dono, bool manutencao, int tipoDeOS, int subtipoCorretiva);
    ~TEdicaoOS() override;

    void BuscarOS();
    void CarregarOS(int numos);
    void NovaOS();
    bool EhOSNova() const;
    bool PodeIncluirOS() const;
    void AtualizarEstadoDaTela();
    void CarregarItensDaOS();
    // True when there was nothing to write or the write was committed; the checks before the
    // transaction are raised to the caller.
    bool GravarOS();
    void NumerarOS(db::Dataset &os);
    void ExcluirOSAtual();

    bool Manutencao() const { return manutencao_; }
    // For the tests: a fault after the pending services, inside the save's transaction.
    std::function<void()> FalhaAposPendentes;
    // and one after everything is written (the item and its history too), before the commit
    std::function<void()> FalhaAntesDoCommit;

    db::Dataset qryOS{QStringLiteral("qryOS")};
    db::DataSource dtsOS{&qryOS};
    db::Dataset qryOSINTERNASM{QStringLiteral("qryOSINTERNASM")};
    db::DataSource dtsOSINTERNASM{&qryOSINTERNASM};

    QLineEdit *edtBuscarOS = nullptr;
    // The orders listed, a grid built at the window's first show or when asked for.
    ui::DatasetGrid *GradeDaLista();
    ui::DatasetGrid *grdModelo = nullptr;
    QCheckBox *cbxAbertas = nullptr, *cbxPreventivas = nullptr;
    QLabel *lblCopiarOCodigoDaOS = nullptr, *lblTransferida = nullptr, *lblObservacoes = nullptr, *lblDescricaoEquipamento = nullptr;
    QTabWidget *pgcOS = nullptr;
    QWidget *tbsOS = nullptr, *tbsItens = nullptr;
    // The order's header, its boxes below, built at the window's first show or when asked for
    // (null until then); what the order's state makes of them is kept and shown when they come.
    QWidget *Cabecalho();
    QWidget *pnlPadrao = nullptr;
    TDBDataHora *edtData = nullptr, *edtPrevisao = nullptr, *edtEntrada = nullptr, *edtSaida = nullptr;
    TwwDBComboBox *cbxTipoSV = nullptr, *cbxSubtipo = nullptr, *cbxClassificacao = nullptr;
    TDBEdicao *edtEquipamento = nullptr, *edtMarcSolic = nullptr, *edtLogin = nullptr;
    TDBMemo *memObservacoes = nullptr, *memOBS = nullptr;
    TDBCheckBox *chbLiberada = nullptr;
    QPushButton *btnAplicar = nullptr, *btnNova = nullptr, *btnFechar = nullptr, *btnImprimir = nullptr;
    TItensDaOS *itensDaOS = nullptr;
    // The single-item corrective layout's panel; null in the standard layout.
    TPainelCorretivo *pnlCorretivo = nullptr;

protected:
    void FormCloseQuery(bool &podeFechar) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // a routine attached to the window runs after this and finds every box by its name
    void RegistrarEventosDeScript() override;

private:
    void AbrirLista();
    void qryOSAfterScroll();
    void qryOSINTERNASMAfterOpen();
    void CampoDoCabecalhoMudou(db::Field *campo);
    // The requested mark at the request date: a day count from the acquisition, else the
    // meter's accumulated value then.
    void MarcacaoSolicitada(bool dias, const QDateTime &data);
    // The single-item layout's "Data": an empty one is today's on entering; a date changed
    // there gives the mark again on leaving.
    void edtDataEnter();
    void edtDataExit();
    bool OperadorGerenciaAOS();
    QString ValorDoOperador(const QString &coluna);
    void btnNovaClick();
    void btnImprimirClick();
    bool FormKeyPress();
    void MostrarNoCabecalho();
    void ConstruirControlesAdiados();

    bool manutencao_ = false;
    int tipoDeOS_ = 1;
    int subtipoCorretiva_ = 1;
    QString ultimaBusca_;
    QString statusAnterior_ = QStringLiteral("P");
    bool equipamentoSelecionado_ = false;
    bool carregando_ = false;
    TModoDaEdicaoOS modo_;
    TOS *moduloOS_ = nullptr;
    TPainelDoItemDaOS semPainel_;
    TPainelDoItemDaOS *painelDoItem_ = &semPainel_;
    QGridLayout *layoutDaLista_ = nullptr;
    // what the header shows, kept while it is not built
    bool cabecalhoHabilitado_ = true;
    bool acumuladoHabilitado_ = true;
    bool observacoesDeCorretiva_ = false;
    QString descricaoDoEquipamento_;
    QDateTime dataAoEntrar_;
};

void AbrirEdicaoOS(bool manutencao, int tipoDeOS, int subtipoCorretiva);
void AbrirEdicaoOSPorNumero(int numero, int tipoDeOS = 1, int subtipoCorretiva = 1);
