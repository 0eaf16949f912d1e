/*
 * Builds and runs two editing windows, one for a maintenance service in TABSER and one for a
 * service group in GrupoServ, both on the record handling of TEdicaoBase. Each constructor creates
 * the bound controls, gives TabelaEdicao its query by key, calls Loaded() on the main edits and
 * only then opens the table and calls Inicializar. In the service window, opening, scrolling or
 * changing the kind leads to AtualizarControles, which enables the dependent groups from the
 * current record. Before a delete, both windows count the rows in other tables that name the code
 * and throw when there are some. The flag novoTipo_ carries a newly typed kind from the combo to
 * the save hooks, which then reload the list.
 */
#include "fleet/servicos/EdicaoServicoManutencao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/dialogos/EdicaoSerie.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// One place a code may be named: a count query with a :Codigo parameter, and the words the refusal
// shows for it. Both are UTF-8 literals, since some column names and words carry accents.
struct TUsoDoCodigo {
    const char *sql;
    const char *onde;
};

// Runs each count query and keeps the words of those that find rows, in the order given. It
// doesn't stop at the first hit, so the user sees every kind of use at once. Without ModuloDados
// or with a blank code nothing is queried and the list comes back empty, which callers read as not
// in use.
QStringList usosDoCodigo(std::initializer_list<TUsoDoCodigo> usos, const QString &codigo)
{
    QStringList achados;
    if (!ModuloDados || codigo.trimmed().isEmpty())
        return achados;
    for (const TUsoDoCodigo &u : usos) {
        db::Dataset d(QStringLiteral("qryUsoDoCodigo"));
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8(u.sql));
        // The code goes in as received; only the blank test above trims it.
        d.paramByName(QStringLiteral("Codigo")).setValue(codigo);
        d.open();
        // A count query gives one row with one number; no row at all is taken as zero.
        const int linhas = d.isEmpty() ? 0 : d.field(0).value().toInt();
        d.close();
        if (linhas > 0)
            achados << QString::fromUtf8(u.onde);
    }
    return achados;
}

// Turns a list of uses into a refusal; an empty list returns quietly. With code 12 and two uses
// the text reads "O serviço 12 não pode ser excluído porque está em uso: ordens de serviço,
// compartimentos". The caller's words start the sentence, so they bring their own article. The
// three texts are filled in by one arg call, so a "%1" inside a code is not replaced again.
void recusarExclusaoEmUso(const QString &oQue, const QString &codigo, const QStringList &usos)
{
    if (!usos.isEmpty())
        throw EErro(QStringLiteral("%1 %2 não pode ser excluído porque está em uso: %3").arg(oQue, codigo.trimmed(), usos.join(QStringLiteral(", "))));
}

// Lays out one row of the form. The layout takes the controls over as children of the row widget,
// whatever parent they were made with, so hiding or deleting the row affects them too.
QWidget *linhaDoServico(QWidget *pai, const QString &rotulo, std::initializer_list<QWidget *> controles)
{
    auto *linha = new QWidget(pai);
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    if (!rotulo.isEmpty()) {
        // The common minimum width lines up the fields of successive rows; an empty label adds no
        // widget, so such a row starts at the left edge.
        auto *r = new QLabel(rotulo, linha);
        r->setMinimumWidth(110);
        l->addWidget(r);
    }
    // Equal stretch shares the width among the controls, unless one has a maximum of its own, as
    // edtGrupoServ has with 90.
    for (QWidget *c : controles)
        l->addWidget(c, 1);
    return linha;
}

// Makes a check box bound to a column of the edited record. The stored values for checked and
// unchecked stay at the control's defaults unless the caller sets them, as is done for chkUso.
TDBCheckBox *caixaDoServico(TEdicaoBase *janela, const char *nome, const char *texto, const char *campo)
{
    auto *c = new TDBCheckBox(janela);
    c->setObjectName(QString::fromLatin1(nome));
    c->setText(QString::fromUtf8(texto));
    c->DefinirDataSource(&janela->dtsTabelaEdicao);
    c->DefinirDataField(QString::fromUtf8(campo));
    return c;
}

// Codes stored in TipoDeServicoSubconjunto, in the order of the buttons Troca, Retirada,
// Colocação. The constructor pairs them by index and MostrarTipoSubconjunto compares the same
// letters, so a change here must be made in both.
const char *const kTipoSubconjunto[] = {"T", "R", "C"};

}

// A new table that refers to a service needs its own line here, or the service could be deleted
// while that table still names it.
QStringList UsosDoServico(const QString &codigo)
{
    return usosDoCodigo({{"select count(*) from ITPLANOINTERVSM where SERVICO = :Codigo", "planos de intervenção"},
                         {"select count(*) from ITOSINTERNASM where CODSERVICO = :Codigo", "ordens de serviço"},
                         {"select count(*) from SvPend where Serviço = :Codigo", "serviços preditivos"},
                         {"select count(*) from SERVTIPOSUBCONJSM where CODSERVICO = :Codigo", "compartimentos"},
                         {"select count(*) from SUBCONJSM where ServicoPreventivo = :Codigo", "subconjuntos"},
                         {"select count(*) from FaixaMedSv where Serviço = :Codigo", "faixas de medição"}},
                        codigo);
}

// Order items carry the group in a column of their own, so they are counted apart from the
// services of the group.
QStringList UsosDoGrupoServ(const QString &codigo)
{
    return usosDoCodigo({{"select count(*) from TABSER where GrupoServ = :Codigo", "serviços de manutenção"},
                         {"select count(*) from ITOSINTERNASM where GrupoServ = :Codigo", "ordens de serviço"}},
                        codigo);
}

// Order matters here: the controls exist before the table's events are hooked, because the
// handlers touch them, and the lists are filled before the record opens. Without ModuloDados the
// lookup lists stay empty and the options menu is not linked.
TEdicaoServicoManutencao::TEdicaoServicoManutencao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoServicoManutencao"));
    setWindowTitle(QStringLiteral("Serviço de manutenção: Edição"));
    if (ModuloDados)
        for (db::Dataset *d : {&qryGrupoServ, &qryTipos, &qryTiposDeGrupo}) {
            d->setConnection(&ModuloDados->Empresa);
            d->setLockType(db::LockType::ReadOnly);
        }
    qryGrupoServ.setSql(QStringLiteral("select * from GrupoServ order by Descricao"));
    // The two fixed kinds are offered even when no service uses them yet. If TABSER already holds
    // 'Medição', union all yields it twice and the outer distinct leaves one.
    qryTipos.setSql(QStringLiteral("select distinct Tipo from (select Tipo from TABSER where Tipo is not null union all "
                                   "select 'Análise de óleo' as Tipo union all select 'Medição' as Tipo) t order by Tipo"));
    // Given its connection above but not opened in this constructor; it is handed to the dialog of
    // cbxTiposDeGrupo as the source of the choices.
    qryTiposDeGrupo.setSql(QStringLiteral("select distinct Tipo as [Tipo de grupo de produto] from TIPREF where Tipo is not null order by Tipo"));

    auto *campos = new QVBoxLayout;
    chkUso = caixaDoServico(this, "chkUso", "Uso apenas em corretivas", "Uso");
    // The column holds a letter instead of a yes or no: "C" for corrective use only, "P" when the
    // box is clear.
    chkUso->ValueChecked = QStringLiteral("C");
    chkUso->ValueUnchecked = QStringLiteral("P");
    chkInativo = caixaDoServico(this, "chkInativo", "Inativo", "Inativo");
    campos->addWidget(linhaDoServico(this, QString(), {chkUso, chkInativo}));

    edtCodigo = new TChaveDeTexto(this, QStringLiteral("TABSER"), QStringLiteral("CODIGO"), 10);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    campos->addWidget(linhaDoServico(this, QStringLiteral("Código"), {edtCodigo}));
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QStringLiteral("DESCRICAO"));
    campos->addWidget(linhaDoServico(this, QStringLiteral("Descrição"), {edtDescricao}));

    edtGrupoServ = new TDBEdicao(this, QStringLiteral("edtGrupoServ"), &dtsTabelaEdicao, QStringLiteral("GrupoServ"));
    edtGrupoServ->setMaximumWidth(90);
    cbxGrupoServ = new TDBEdicaoPesquisa(this);
    cbxGrupoServ->setObjectName(QStringLiteral("cbxGrupoServ"));
    cbxGrupoServ->DefinirDataSource(&dtsTabelaEdicao);
    cbxGrupoServ->DefinirDataField(QStringLiteral("GrupoServ"));
    cbxGrupoServ->LookupField = QStringLiteral("Codigo");
    cbxGrupoServ->Selected = {QStringLiteral("Descricao\t50\tDescrição"), QStringLiteral("Codigo\t10\tCódigo")};
    cbxGrupoServ->CanBeBlank = true;
    cbxGrupoServ->DefinirLookupTable(&qryGrupoServ);
    // Code field and combo are bound to the same GrupoServ column; the link ties the typed code to
    // the description picked.
    edtGrupoServ->DefinirLinkCombo(cbxGrupoServ);
    cbxGrupoServ->MenuLookup = QStringLiteral("imtConsultaGrupoServ");
    cbxGrupoServ->MenuInsert = QStringLiteral("imtEdicaoGrupoServ");
    campos->addWidget(linhaDoServico(this, QStringLiteral("Grupo de serviços"), {edtGrupoServ, cbxGrupoServ}));

    chkTrocaDeOleo = caixaDoServico(this, "chkTrocaDeOleo", "É Troca de óleo", "eTrocaDeOleo");
    chkSubconjunto = caixaDoServico(this, "chkSubconjunto", "Serviço em subconjunto", "ServicoEmSubconjunto");
    campos->addWidget(linhaDoServico(this, QString(), {chkTrocaDeOleo, chkSubconjunto}));
    grpTipoSubconjunto = new QGroupBox(this);
    grpTipoSubconjunto->setObjectName(QStringLiteral("grpTipoSubconjunto"));
    auto *tipos = new QHBoxLayout(grpTipoSubconjunto);
    rbtTroca = new QRadioButton(QStringLiteral("Troca"), grpTipoSubconjunto);
    rbtTroca->setObjectName(QStringLiteral("rbtTroca"));
    rbtRetirada = new QRadioButton(QStringLiteral("Retirada"), grpTipoSubconjunto);
    rbtRetirada->setObjectName(QStringLiteral("rbtRetirada"));
    rbtColocacao = new QRadioButton(QStringLiteral("Colocação"), grpTipoSubconjunto);
    rbtColocacao->setObjectName(QStringLiteral("rbtColocacao"));
    for (QRadioButton *r : {rbtTroca, rbtRetirada, rbtColocacao})
        tipos->addWidget(r);
    // Starts disabled; MostrarTipoSubconjunto enables it once the record has "S" in
    // ServicoEmSubconjunto.
    grpTipoSubconjunto->setEnabled(false);
    campos->addWidget(grpTipoSubconjunto);

    cbxTipo = new TDBEdicaoPesquisa(this);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    cbxTipo->DefinirDataSource(&dtsTabelaEdicao);
    cbxTipo->DefinirDataField(QStringLiteral("Tipo"));
    cbxTipo->LookupField = QStringLiteral("Tipo");
    cbxTipo->Selected = {QStringLiteral("Tipo\t30\tTipo")};
    cbxTipo->CanBeBlank = true;
    cbxTipo->DefinirLookupTable(&qryTipos);
    campos->addWidget(linhaDoServico(this, QStringLiteral("Tipo"), {cbxTipo}));

    grpResultado = new QGroupBox(QStringLiteral("Classificação do resultado"), this);
    grpResultado->setObjectName(QStringLiteral("grpResultado"));
    auto *resultado = new QVBoxLayout(grpResultado);
    cbxResultado = new TwwDBComboBox(grpResultado);
    cbxResultado->setObjectName(QStringLiteral("cbxResultado"));
    cbxResultado->setEditable(true);
    cbxResultado->DefinirDataSource(&dtsTabelaEdicao);
    cbxResultado->DefinirDataField(QStringLiteral("RESULTADO"));
    cbxResultado->DefinirBotaoReticencias(true);
    resultado->addWidget(cbxResultado);
    campos->addWidget(grpResultado);

    campos->addWidget(new QLabel(QStringLiteral("Detalhamento do serviço a ser executado"), this));
    memDetalhamento = new TDBMemo(this);
    memDetalhamento->setObjectName(QStringLiteral("memDetalhamento"));
    memDetalhamento->DefinirDataSource(&dtsTabelaEdicao);
    memDetalhamento->DefinirDataField(QStringLiteral("detalhamento"));
    memDetalhamento->setMaximumHeight(70);
    campos->addWidget(memDetalhamento);

    lblTiposDeGrupo = new QLabel(QStringLiteral("Tipos de grupo de produto relacionados"), this);
    lblTiposDeGrupo->setObjectName(QStringLiteral("lblTiposDeGrupo"));
    campos->addWidget(lblTiposDeGrupo);
    cbxTiposDeGrupo = new TwwDBComboBox(this);
    cbxTiposDeGrupo->setObjectName(QStringLiteral("cbxTiposDeGrupo"));
    cbxTiposDeGrupo->setEditable(true);
    cbxTiposDeGrupo->DefinirDataSource(&dtsTabelaEdicao);
    cbxTiposDeGrupo->DefinirDataField(QStringLiteral("TIPO_GRUPO"));
    cbxTiposDeGrupo->DefinirBotaoReticencias(true);
    campos->addWidget(cbxTiposDeGrupo);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(380, 520);

    // The drop-down buttons of the series open their dialog; its silent abort stops the list.
    cbxResultado->OnCustomDlg.set([this](QObject *) {
        try {
            EditarElementosDaSerie(cbxResultado, 20);
        } catch (const EAbort &) {
        }
    });
    cbxTiposDeGrupo->OnCustomDlg.set([this](QObject *) {
        try {
            EditarElementosDaSeriePreDefinida(cbxTiposDeGrupo, qryTiposDeGrupo);
        } catch (const EAbort &) {
        }
    });
    // The kind decides whether results can be classified, so a change updates the groups at once.
    cbxTipo->OnChange.set([this](QObject *) { AtualizarControles(); });
    // under the window's own name, whichever instance this is
    menuOpcoes = new TMenuOpcoesDoCampo(this, QStringLiteral("EdicaoServicoManutencao"), QStringLiteral("TEdicaoServicoManutencao"));
    menuOpcoes->setObjectName(QStringLiteral("MenuOpcoesDoTipo"));
    menuOpcoes->Tabela = QStringLiteral("TABSER");
    // Editing the options may change which kinds are offered, so the list is read again.
    menuOpcoes->DepoisDeEditar = [this](TDBEdicaoPesquisa *) { CarregarTipos(); };
    chkSubconjunto->OnClick.set([this](QObject *) { chkSubconjuntoClick(); });
    for (size_t i = 0; i < 3; ++i) {
        QRadioButton *r = i == 0 ? rbtTroca : i == 1 ? rbtRetirada : rbtColocacao;
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked. Index 1, for example, ties rbtRetirada to "R". The clicked signal comes from
        // the user's action and not from setChecked, so showing a record doesn't write to it.
        connect(r, &QRadioButton::clicked, this, [this, i] { EscolherTipoSubconjunto(QString::fromLatin1(kTipoSubconjunto[i])); });
    }
    // Hooked before the table opens, so the first record already sets the groups.
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { AtualizarControles(); });
    TabelaEdicao.afterOpen.chain([this](db::Dataset &) { AtualizarControles(); });

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from TABSER"), QStringLiteral("where CODIGO=:CHAVE")});
    edtCodigo->Loaded();
    edtDescricao->Loaded();
    edtGrupoServ->Loaded();
    cbxGrupoServ->Loaded();
    cbxTipo->Loaded();
    if (ModuloDados) {
        qryGrupoServ.open();
        cbxGrupoServ->CarregarLista();
        CarregarTipos();
        menuOpcoes->Opcoes.Ler();
        // The callback only raises the flag. The list is reloaded after the save, when the new
        // kind is in TABSER and the query can find it.
        menuOpcoes->Ligar({cbxTipo}, [this](TDBEdicaoPesquisa *) { novoTipo_ = true; });
    }
    btnCancelar->setVisible(false);
    btnCancelar->setEnabled(false);
    TabelaEdicao.open();
    Inicializar();
    // The product-group kinds are shown only with integrated maintenance; label and combo are
    // hidden together so no lone caption remains.
    const bool integrada = ManutencaoIntegradaNosComandos();
    lblTiposDeGrupo->setVisible(integrada);
    cbxTiposDeGrupo->setVisible(integrada);
    AtualizarControles();
}

// Closing first makes the query run again and see kinds saved since the last opening. The flag is
// cleared here, so later saves skip the reload until another new kind is typed.
void TEdicaoServicoManutencao::CarregarTipos()
{
    qryTipos.close();
    qryTipos.open();
    cbxTipo->CarregarLista();
    novoTipo_ = false;
}

// Enables the result classification only for the kind "Análise de óleo", compared letter for
// letter with accents, so the fixed kind in qryTipos must keep the same spelling.
void TEdicaoServicoManutencao::AtualizarControles()
{
    const db::Field *tipo = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("Tipo")) : nullptr;
    // The record's value wins; the combo's text serves only when the table is closed, empty or
    // without the column.
    const QString texto = tipo && !TabelaEdicao.isEmpty() ? tipo->asString() : cbxTipo->currentText();
    grpResultado->setEnabled(texto == u"Análise de óleo");
    MostrarTipoSubconjunto();
}

// Shows the stored letter on the radio buttons without changing the record. "R" checks only
// Retirada; a null or unknown code leaves all three clear.
void TEdicaoServicoManutencao::MostrarTipoSubconjunto()
{
    const db::Field *sub = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("ServicoEmSubconjunto")) : nullptr;
    const db::Field *tipo = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("TipoDeServicoSubconjunto")) : nullptr;
    grpTipoSubconjunto->setEnabled(sub && sub->asString() == u"S");
    const QString codigo = tipo ? tipo->asString() : QString();
    // Blocked so that setting the buttons from the record raises no signals as if the user had
    // chosen.
    const QSignalBlocker b1(rbtTroca), b2(rbtRetirada), b3(rbtColocacao);
    // Qt won't let the checked button of an exclusive group be unchecked by code. Exclusivity is
    // lifted while the three are set, which lets a record without a letter show none, and is then
    // restored for the user's clicks.
    rbtTroca->setAutoExclusive(false);
    rbtRetirada->setAutoExclusive(false);
    rbtColocacao->setAutoExclusive(false);
    rbtTroca->setChecked(codigo == u"T");
    rbtRetirada->setChecked(codigo == u"R");
    rbtColocacao->setChecked(codigo == u"C");
    rbtTroca->setAutoExclusive(true);
    rbtRetirada->setAutoExclusive(true);
    rbtColocacao->setAutoExclusive(true);
}

// Writes the letter to the record, entering edit mode first if it is only being browsed. An empty
// code is stored as null, and the buttons are then redrawn from the field.
void TEdicaoServicoManutencao::EscolherTipoSubconjunto(const QString &codigo)
{
    if (TabelaEdicao.state() != db::DatasetState::Edit && TabelaEdicao.state() != db::DatasetState::Insert)
        TabelaEdicao.edit();
    TabelaEdicao.fieldByName(QStringLiteral("TipoDeServicoSubconjunto")).setValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
    MostrarTipoSubconjunto();
}

// Looks at the field and not at the box, so it depends on the box having written its value before
// OnClick runs. Marking proposes "T", replacing any earlier letter; clearing the mark removes the
// letter, so no exchange type stays on a service outside subassemblies.
void TEdicaoServicoManutencao::chkSubconjuntoClick()
{
    const bool marcado = TabelaEdicao.fieldByName(QStringLiteral("ServicoEmSubconjunto")).asString() == u"S";
    EscolherTipoSubconjunto(marcado ? QStringLiteral("T") : QString());
}

// The exception is what stops the delete; returning normally lets it go on.
void TEdicaoServicoManutencao::AntesDeExcluirRegistro()
{
    const QString codigo = TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).asString();
    recusarExclusaoEmUso(QStringLiteral("O serviço"), codigo, UsosDoServico(codigo));
}

void TEdicaoServicoManutencao::AposIncluir()
{
    // a new kind typed and saved joins the list once
    if (novoTipo_)
        CarregarTipos();
}

void TEdicaoServicoManutencao::AposAlterar()
{
    // a new kind typed and saved joins the list once
    if (novoTipo_)
        CarregarTipos();
}

void TEdicaoServicoManutencao::AposExcluir()
{
    // a new kind typed and saved joins the list once
    if (novoTipo_)
        CarregarTipos();
}

// Follows the same order as the service window, but with no lookup lists to fill it needs no step
// that depends on ModuloDados.
TEdicaoGrupoServ::TEdicaoGrupoServ(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoGrupoServ"));
    setWindowTitle(QStringLiteral("Grupos de Serviço de manutenção: Edição"));
    auto *campos = new QVBoxLayout;
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("GrupoServ"), QStringLiteral("CODIGO"), 10);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    campos->addWidget(linhaDoServico(this, QStringLiteral("Código"), {edtCodigo}));
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QStringLiteral("DESCRICAO"));
    campos->addWidget(linhaDoServico(this, QStringLiteral("Descrição"), {edtDescricao}));
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(380, 150);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from GrupoServ"), QStringLiteral("where CODIGO=:CHAVE")});
    edtCodigo->Loaded();
    edtDescricao->Loaded();
    btnCancelar->setVisible(false);
    btnCancelar->setEnabled(false);
    TabelaEdicao.open();
    Inicializar();
}

// Counts the group's uses at the moment of the delete, so services assigned to it since the window
// opened are seen too.
void TEdicaoGrupoServ::AntesDeExcluirRegistro()
{
    const QString codigo = TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).asString();
    recusarExclusaoEmUso(QStringLiteral("O grupo de serviços"), codigo, UsosDoGrupoServ(codigo));
}

// The window is made with the main window as parent, and the requester's ownership moves into it,
// leaving the caller's pointer empty.
void AbrirEdicaoServicoManutencao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoServicoManutencao(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoGrupoServ(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoGrupoServ(ui::mainWindow(), std::move(solicitante)));
}
