/*
 * Builds the editor window for one loading order and its service lines, and keeps the order's
 * total equal to the sum of those lines. A descriptor picks the tables, the texts and whether
 * there is a destination region, so both twins run the same code. While lines are typed, dataset
 * events keep a running sum and MostrarTotal writes it into the order; at the save SomaDasLinhas
 * adds the lines up afresh and that result wins. RecusarFaturada reads the stored order again
 * before a change or a deletion and throws if it carries a document number.
 */
#include "CTE/frete/ordens/EdicaoOrdemCarregamento.h"

#include "CTE/frete/ConsultasDoFrete.h"
#include "CTE/frete/calculo/CalculoDoFrete.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace frete {

// The descriptor is a function-local static because the window keeps only a reference to it in
// Tipo, so it must outlive any window. The true turns on the region box and the price by region;
// the 40 becomes the size of the Ident lookup field.
const TipoDaEdicaoDeOrdem &EdicaoDeOrdemIntermunicipal()
{
    static const TipoDaEdicaoDeOrdem t{"EdicaoOrdemCarregamentoIM", "Ordem de Carregamento Intermunicipal: Edição", "OrdCarregamentoCT",
                                       "OrdCarregamentoCTit", true, "Conhecimento de transporte vinculado:", 40};
    return t;
}

// Here TemDestino is false: edtRota and cbxRota stay null, the regions are not opened by the
// constructor, and a line's price comes from the service itself.
const TipoDaEdicaoDeOrdem &EdicaoDeOrdemMunicipal()
{
    static const TipoDaEdicaoDeOrdem t{"EdicaoOrdemCarregamento", "Ordem de Carregamento Municipal: Edição", "OrdCarregamentoNFS",
                                       "OrdCarregamentoNFSit", false, "Nota de serviço vinculada:", 50};
    return t;
}

// Joins the parts at fixed widths. Code "CT", number 123 and series "1" give "CT", one blank,
// seven blanks and "123", ten blanks and "1". A number longer than ten characters is kept whole
// and pushes the series to the right. With all three null the result is "Sem vínculo" followed by
// 21 blanks, since trailing blanks are not removed.
QString TextoDoDocumentoVinculado(const QVariant &coddoc, const QVariant &numdoc, const QVariant &serdoc)
{
    const QString codigo = coddoc.isNull() ? QString::fromUtf8("Sem vínculo") : coddoc.toString();
    const QString numero = numdoc.isNull() ? QString() : numdoc.toString();
    QString serie = serdoc.isNull() ? QString() : serdoc.toString();
    // Blanks at the end of the code and the series are dropped, so values padded to a column's
    // width do not shift what follows them.
    while (serie.endsWith(u' '))
        serie.chop(1);
    QString c = codigo;
    while (c.endsWith(u' '))
        c.chop(1);
    QString texto = c + u' ' + numero.rightJustified(10, u' ') + QString(10, u' ') + serie;
    // Leading blanks appear only when the code is not null but blank: a blank code with number 45
    // would start with nine blanks, and the text then begins at "45".
    int i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    return texto.mid(i);
}

}

namespace {
// Tolerance for comparing sums held as double: 0.1 + 0.2 differs from 0.3 by about 5.6e-17 and
// must count as equal. The save also uses it as the limit a total has to exceed.
constexpr double kZero = 4e-7;
// True when the dataset already accepts writes; callers use it to call edit() only when needed,
// which also leaves a new record in its insert state.
bool editando(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}
}

// The order of work matters: connections first, then controls with their sources and fields, then
// queries and event hooks, and only at the end the opens, which set those hooks off. Modo 2 adds
// the maintenance tab and keeps the delete button.
TEdicaoOrdemCarregamento::TEdicaoOrdemCarregamento(const frete::TipoDaEdicaoDeOrdem &tipo, int modo, QWidget *dono,
                                                   std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), Tipo(tipo), Modo(modo)
{
    setObjectName(QString::fromLatin1(tipo.Nome));
    setWindowTitle(QString::fromUtf8(tipo.Titulo));
    const QString tabela = QString::fromLatin1(tipo.Tabela);
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryOrdCrgIT.setConnection(&ModuloDados->Empresa);
        qryServicos.setConnection(&ModuloDados->Empresa);
        qryRegioes.setConnection(&ModuloDados->Empresa);
    }
    btnOK->hide();

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    auto *principal = new QWidget(pgcPrincipal);
    principal->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *g = new QGridLayout(principal);
    // Takes two grid columns or more: the label goes in `coluna` and the field in the next one,
    // spanning `largura` columns.
    const auto rotulo = [principal, g](const QString &texto, QWidget *campo, int linha, int coluna, int largura = 1) {
        auto *l = new QLabel(texto, principal);
        l->setBuddy(campo);
        g->addWidget(l, linha, coluna);
        g->addWidget(campo, linha, coluna + 1, 1, largura);
    };
    // Stores the new control in the member passed by reference and also returns it, so the call
    // can sit inside rotulo.
    const auto edicao = [this, principal](TDBEdicao *&e, const char *nome, const QString &campo) {
        e = new TDBEdicao(principal, QString::fromLatin1(nome), &dtsTabelaEdicao, campo);
        return e;
    };
    edtNumord = new TDBChave(principal);
    edtNumord->setObjectName(QStringLiteral("edtNumord"));
    edtNumord->DefinirDataSource(&dtsTabelaEdicao);
    edtNumord->SearchField = QStringLiteral("Numord");
    // a number typed stays; an empty one is numbered at the save
    edtNumord->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNumord->setStyleSheet(QStringLiteral("color: red;"));
    edtNumord->setMaximumWidth(100);
    rotulo(QStringLiteral("Interno"), edtNumord, 0, 0);
    edtDataemi = new TDBDataHora(principal);
    edtDataemi->setObjectName(QStringLiteral("edtDataemi"));
    edtDataemi->DefinirDataSource(&dtsTabelaEdicao);
    edtDataemi->DefinirDataField(QString::fromUtf8("Emissão"));
    rotulo(QString::fromUtf8("Data de emissão"), edtDataemi, 0, 2);
    rotulo(QString::fromUtf8("Número do documento"), edicao(edtNumdoc, "edtNumdoc", QStringLiteral("Numdoc")), 1, 0);
    int linha = 2;
    // The region takes a row only here, so the sender lands on row 3 in the intermunicipal window
    // and on row 2 in the municipal one. Rows below must go on using `linha`, not fixed numbers.
    if (tipo.TemDestino) {
        // the region typed by its code or picked by its name
        edicao(edtRota, "edtRota", QStringLiteral("Rota"));
        edtRota->setMaximumWidth(80);
        cbxRota = new TDBEdicaoPesquisa(principal);
        cbxRota->setObjectName(QStringLiteral("cbxRota"));
        cbxRota->DefinirDataSource(&dtsTabelaEdicao);
        cbxRota->DefinirDataField(QStringLiteral("Rota"));
        cbxRota->LookupField = QStringLiteral("CODREGIAO");
        cbxRota->Selected = frete::ColunasDaRegiao(false);
        cbxRota->CanBeBlank = true;
        cbxRota->DefinirLookupTable(&qryRegioes);
        edtRota->DefinirLinkCombo(cbxRota);
        auto *l = new QLabel(QStringLiteral("Destino"), principal);
        l->setBuddy(edtRota);
        g->addWidget(l, linha, 0);
        auto *caixa = new QHBoxLayout;
        caixa->addWidget(edtRota);
        caixa->addWidget(cbxRota, 1);
        g->addLayout(caixa, linha++, 1, 1, 3);
    }
    // the sender and the recipient typed by number or picked by name among the clients
    db::Dataset *clientes = frete::ConsultaCompartilhada(&TMDConsultas::qryCliente);
    // Captures by reference, so each call advances the shared `linha`; the order of the two calls
    // is the order on the screen.
    const auto pessoa = [&](TDBEdicao *&e, TDBEdicaoPesquisa *&c, const char *nome, const QString &campo, const QString &texto) {
        edicao(e, nome, campo);
        e->setMaximumWidth(80);
        c = frete::ListaDoCodigo(e, clientes, QStringLiteral("Numcad"), frete::ColunasDoCliente());
        auto *l = new QLabel(texto, principal);
        l->setBuddy(e);
        g->addWidget(l, linha, 0);
        auto *caixa = new QHBoxLayout;
        caixa->addWidget(e);
        caixa->addWidget(c, 1);
        g->addLayout(caixa, linha++, 1, 1, 3);
    };
    pessoa(edtRemetente, cbxRemetente, "edtRemetente", QStringLiteral("Remetente"), QStringLiteral("Remetente"));
    pessoa(edtDestinatario, cbxDestinatario, "edtDestinatario", QString::fromUtf8("Destinatário"), QString::fromUtf8("Destinatário"));
    rotulo(QString::fromUtf8("Observações"), edicao(edtObservacoes, "edtObservacoes", QString::fromUtf8("Observações")), linha++, 0, 3);
    frete::LigarHistoricoPadrao(edtObservacoes);
    dbgItens = new TGradeEdicao(principal);
    dbgItens->setObjectName(QStringLiteral("dbgItens"));
    dbgItens->setSelected({QString::fromUtf8("Numref\t8\tServiço"), QString::fromUtf8("Ident\t30\tIdentificação"), QStringLiteral("Data\t10\tData"),
                           QStringLiteral("Valor\t10\tValor")});
    // the service typed by its number or picked by its name, which writes the number
    cbxIdent = new TDBEdicaoPesquisa(principal);
    cbxIdent->setObjectName(QStringLiteral("cbxIdent"));
    cbxIdent->hide();
    // The combo is bound to the line's Numref and not to Ident, which is a lookup and has no
    // column of its own to write. Picking a name therefore changes Numref, the field whose change
    // hook calls ServicoEscolhido.
    cbxIdent->DefinirDataSource(&dtsOrdCrgIT);
    cbxIdent->DefinirDataField(QStringLiteral("Numref"));
    cbxIdent->LookupField = QStringLiteral("Numref");
    cbxIdent->Selected = {QString::fromUtf8("Ident\t30\tIdentificação"), QString::fromUtf8("Codref\t12\tCódigo"), QString::fromUtf8("Numref\t8\tServiço"),
                          QStringLiteral("irrf\t6\tIRRF"), QStringLiteral("iss\t6\tISS")};
    cbxIdent->CanBeBlank = true;
    cbxIdent->DefinirLookupTable(&qryServicos);
    dbgItens->setControlType({QStringLiteral("Ident;CustomEdit;cbxIdent;F")});
    dbgItens->setDataSource(&dtsOrdCrgIT);
    g->addWidget(dbgItens, linha++, 0, 1, 4);
    // `linha` has already moved past the grid, so linha - 1 is the grid's own row, the one that
    // takes the spare height. In the municipal window the grid is on row 5 and `linha` is 6.
    g->setRowStretch(linha - 1, 1);
    rotulo(QStringLiteral("Valor total:"), edicao(edtValor, "edtValor", QStringLiteral("Valor")), linha++, 0);
    // Read-only because the total is derived from the lines; a typed value would be replaced at
    // the save anyway.
    edtValor->setReadOnly(true);
    edtVinculo = new QLineEdit(principal);
    edtVinculo->setObjectName(QStringLiteral("edtVinculo"));
    edtVinculo->setReadOnly(true);
    rotulo(QString::fromUtf8(tipo.RotuloDoVinculo), edtVinculo, linha++, 0, 3);
    pgcPrincipal->addTab(principal, QStringLiteral("Principal"));

    auto *manutencao = new QWidget(pgcPrincipal);
    manutencao->setObjectName(QStringLiteral("tbsManutencao"));
    auto *m = new QGridLayout(manutencao);
    cbxSitimp = new TwwDBComboBox(manutencao);
    cbxSitimp->setObjectName(QStringLiteral("cbxSitimp"));
    cbxSitimp->DefinirItens({QStringLiteral("Imprimir\tI"), QString::fromUtf8("Já impresso\tJ"), QString::fromUtf8("Não imprimir\tN")});
    cbxSitimp->DefinirDataSource(&dtsTabelaEdicao);
    cbxSitimp->DefinirDataField(QStringLiteral("Sitimp"));
    auto *l = new QLabel(QString::fromUtf8("Controle de impressão:"), manutencao);
    l->setBuddy(cbxSitimp);
    m->addWidget(l, 0, 0);
    m->addWidget(cbxSitimp, 0, 1);
    m->setRowStretch(1, 1);
    // Outside modo 2 the page still exists as a child of the tab widget, so cbxSitimp stays a
    // valid pointer. It has to be hidden explicitly, or Qt would show it over the tabs together
    // with its parent.
    if (modo == 2)
        pgcPrincipal->addTab(manutencao, QString::fromUtf8("Manutenção"));
    else
        manutencao->hide();
    AreaCliente()->addWidget(pgcPrincipal, 1);
    if (modo != 2)
        btnExcluir->hide();
    resize(500, 445);

    qryServicos.setLockType(db::LockType::ReadOnly);
    qryServicos.setSql(QStringLiteral("select Numref, Ident, Codref, irrf, iss from REF where Tipo = 'S' order by Ident"));
    AdicionarComponente(qryServicos);
    qryRegioes.setLockType(db::LockType::ReadOnly);
    qryRegioes.setSql(QStringLiteral("select DESCRICAO, CODREGIAO, POPULACAO, ROTA, DESTINO from REGIAO order by DESCRICAO"));
    AdicionarComponente(qryRegioes);
    qryOrdCrgIT.setTag(0);
    qryOrdCrgIT.setLockType(db::LockType::BatchOptimistic);
    qryOrdCrgIT.setSql(QStringLiteral("select * from %1 where Numord=:Numord order by Id_item").arg(QString::fromLatin1(tipo.Itens)));
    qryOrdCrgIT.setMasterSource(&dtsTabelaEdicao);
    // These two events are assigned with set, not chained, so the handlers DoBeforeOpen and
    // DoAfterOpen are called by hand inside them. Dropping those calls would lose that work.
    qryOrdCrgIT.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryOrdCrgIT.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        // lines are typed before the order has its number; the save gives it to them
        if (db::Field *n = d.findField(QStringLiteral("Numord")))
            n->setRequired(false);
        // Total while typing: the stored sum, less what this line was worth before, plus what it
        // holds now. With 300 stored and a line going from 100 to 150, the order shows 300 - 100 +
        // 150 = 350; clearing the value shows 200.
        if (db::Field *v = d.findField(QStringLiteral("Valor")))
            v->onChange.chain([this](db::Field &f) { MostrarTotal(somaGuardada_ - valorAntes_ + (f.isNull() ? 0 : f.asFloat())); });
        if (db::Field *s = d.findField(QStringLiteral("Numref")))
            s->onChange.chain([this](db::Field &) { ServicoEscolhido(); });
        // Starts the running sum from the lines just read, through the same TotalDaOrdem that
        // SomaDasLinhas uses, so the two totals follow one rule. The walk ends past the last line,
        // hence the return to the first.
        std::vector<QVariant> valores;
        for (d.first(); !d.eof(); d.next())
            valores.push_back(d.fieldByName(QStringLiteral("Valor")).value());
        d.first();
        somaGuardada_ = frete::TotalDaOrdem(valores);
    });
    // the lines' sum follows each line as it is typed, posted, cancelled or deleted
    const auto valorDaLinha = [this] {
        const db::Field *v = qryOrdCrgIT.findField(QStringLiteral("Valor"));
        return v && !v->isNull() ? v->asFloat() : 0.0;
    };
    qryOrdCrgIT.beforeEdit.chain([this, valorDaLinha](db::Dataset &) { valorAntes_ = valorDaLinha(); });
    // A new line was worth nothing before. Without the reset, the old value of the line edited
    // last would be subtracted from the total.
    qryOrdCrgIT.beforeInsert.chain([this](db::Dataset &) { valorAntes_ = 0; });
    // Only a post moves the stored sum: 300 + 150 - 100 = 350. The posted value then becomes the
    // line's earlier value, so the same difference is not counted twice.
    qryOrdCrgIT.afterPost.chain([this, valorDaLinha](db::Dataset &) {
        somaGuardada_ += valorDaLinha() - valorAntes_;
        valorAntes_ = valorDaLinha();
    });
    // The typed value never entered the stored sum, so showing that sum again is enough to undo
    // it: from 350 back to 300.
    qryOrdCrgIT.afterCancel.chain([this](db::Dataset &) { MostrarTotal(somaGuardada_); });
    // The value must be taken before the deletion, because afterwards the current record is no
    // longer the deleted line. Deleting a line of 150 from a sum of 350 leaves 200.
    qryOrdCrgIT.beforeDelete.chain([this, valorDaLinha](db::Dataset &) { valorAntes_ = valorDaLinha(); });
    qryOrdCrgIT.afterDelete.chain([this](db::Dataset &) {
        somaGuardada_ -= valorAntes_;
        valorAntes_ = 0;
        MostrarTotal(somaGuardada_);
    });
    {
        // Ident is resolved from Numref against qryServicos rather than read from the lines'
        // table. The field must be added before the lines are opened, and the services have to be
        // open for the names to be found.
        db::Field &f = qryOrdCrgIT.addField(QStringLiteral("Ident"), db::FieldType::String, tipo.TamanhoDaIdentificacao);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QStringLiteral("Numref");
        f.lookupDataset = &qryServicos;
        f.lookupKeyFields = QStringLiteral("Numref");
        f.lookupResultField = QStringLiteral("Ident");
    }
    AdicionarComponente(dtsOrdCrgIT);
    AdicionarComponente(qryOrdCrgIT);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from %1").arg(tabela), QStringLiteral("where Numord=:CHAVE")});
    TabelaEdicao.afterOpen.chain([this](db::Dataset &d) {
        // a new order is numbered by the save
        if (db::Field *n = d.findField(QStringLiteral("Numord")))
            n->setRequired(false);
        AtualizarVinculo();
    });
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { AtualizarVinculo(); });
    // Runs once the data sources and field names are set and before the tables are opened.
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    for (TDBEdicaoPesquisa *c : findChildren<TDBEdicaoPesquisa *>())
        c->Loaded();
    edtDataemi->Loaded();
    // entering an empty issue date gives it the server's date
    edtDataemi->OnEnter.chain([this](QObject *) {
        // A date already present is left alone, so passing through the field neither changes it
        // nor puts the order in edit.
        if (!TabelaEdicao.isActive() || !TabelaEdicao.fieldByName(QString::fromUtf8("Emissão")).isNull())
            return;
        if (!editando(TabelaEdicao))
            TabelaEdicao.edit();
        TabelaEdicao.fieldByName(QString::fromUtf8("Emissão")).setValue(ModuloDados->ObterDataServidor().startOfDay());
    });
    // The order opens first because the lines are selected by its Numord, and the services open
    // before the lines because the Ident column looks them up. Changing this sequence leaves lines
    // without their master or without names.
    TabelaEdicao.open();
    qryServicos.open();
    cbxIdent->CarregarLista();
    if (tipo.TemDestino) {
        qryRegioes.open();
        cbxRota->CarregarLista();
    }
    qryOrdCrgIT.open();
    Inicializar();
    edtNumord->setFocus();
}

// Deletes the child controls while the datasets and data sources are still alive. Those are
// members of this class, destroyed before the base QWidget would delete its children, and the
// controls hold pointers to them.
TEdicaoOrdemCarregamento::~TEdicaoOrdemCarregamento()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Adds up the lines as they stand in the dataset, not as stored in the database. It has a side
// effect: a line still being typed is posted first, which runs the afterPost hook, and an error in
// that post stops the caller. Returns 0 when the lines are not open.
double TEdicaoOrdemCarregamento::SomaDasLinhas()
{
    if (!qryOrdCrgIT.isActive())
        return 0;
    if (qryOrdCrgIT.state() != db::DatasetState::Browse)
        qryOrdCrgIT.post();
    std::vector<QVariant> valores;
    // The bookmark is taken after the post, so the cursor returns to the line the user was on.
    // Controls are switched off during the walk to keep the grid from following it, and the
    // validity check covers a position that cannot be restored.
    const db::Bookmark marca = qryOrdCrgIT.bookmark();
    qryOrdCrgIT.disableControls();
    for (qryOrdCrgIT.first(); !qryOrdCrgIT.eof(); qryOrdCrgIT.next())
        valores.push_back(qryOrdCrgIT.fieldByName(QStringLiteral("Valor")).value());
    if (qryOrdCrgIT.bookmarkValid(marca))
        qryOrdCrgIT.gotoBookmark(marca);
    qryOrdCrgIT.enableControls();
    return frete::TotalDaOrdem(valores);
}

// Writes the total into the order only when it really differs, because the write puts the order in
// edit. A field holding 350 and a total of 350.0000001 count as equal and nothing happens; a null
// field is filled even with 0.
void TEdicaoOrdemCarregamento::MostrarTotal(double total)
{
    if (!TabelaEdicao.isActive() || !Interativo)
        return;
    db::Field &valor = TabelaEdicao.fieldByName(QStringLiteral("Valor"));
    if (!valor.isNull() && std::abs(valor.asFloat() - total) <= kZero)
        return;
    if (!editando(TabelaEdicao))
        TabelaEdicao.edit();
    valor.setValue(total);
}

// Completes a line after its service changes, filling only what is empty. A value or date already
// there stays, so choosing another service on a priced line keeps the old price.
void TEdicaoOrdemCarregamento::ServicoEscolhido()
{
    if (!Interativo || !qryOrdCrgIT.isActive())
        return;
    db::Field &servico = qryOrdCrgIT.fieldByName(QStringLiteral("Numref"));
    if (servico.isNull())
        return;
    db::Field &valor = qryOrdCrgIT.fieldByName(QStringLiteral("Valor"));
    if (valor.isNull()) {
        // The intermunicipal price depends on the order's region and not on the service chosen, so
        // the region should be filled in before the lines. With no region no row matches, and the
        // value stays empty to be typed.
        const QVariantList preco =
            Tipo.TemDestino ? db::firstRow(ModuloDados->Empresa, QStringLiteral("select Precofrete from Regiao where Codregiao=:REGIAO"),
                                           {{"REGIAO", TabelaEdicao.fieldByName(QStringLiteral("Rota")).value()}})
                            : db::firstRow(ModuloDados->Empresa, QStringLiteral("select Valorserv from REF where Numref=:Numref"),
                                           {{"Numref", servico.value()}});
        if (!preco.isEmpty() && !preco.value(0).isNull())
            valor.setValue(preco.value(0).toDouble());
    }
    // The line takes the order's issue date as it is at this moment; changing the issue date later
    // does not reach lines already dated.
    db::Field &data = qryOrdCrgIT.fieldByName(QStringLiteral("Data"));
    const QVariant emissao = TabelaEdicao.fieldByName(QString::fromUtf8("Emissão")).value();
    if (data.isNull() && !emissao.isNull())
        data.setValue(emissao);
}

// An order without a document leaves the list empty, and so does a number not found in DOCREC.
// QVariantList::value then returns null variants for the three positions, which the text function
// turns into "Sem vínculo".
void TEdicaoOrdemCarregamento::AtualizarVinculo()
{
    if (!edtVinculo || !TabelaEdicao.isActive())
        return;
    const QVariant numint = TabelaEdicao.fieldByName(QStringLiteral("Numint")).value();
    QVariantList d;
    if (!numint.isNull() && ModuloDados)
        d = db::firstRow(ModuloDados->Empresa, QStringLiteral("select CODDOC, NUMDOC, SERDOC from DOCREC where NUMINT = :N"), {{"N", numint}});
    edtVinculo->setText(frete::TextoDoDocumentoVinculado(d.value(0), d.value(1), d.value(2)));
}

// Refuses by throwing EErro, so callers need no result to test. An order being inserted has no
// stored row yet and passes, as does one whose row is no longer found. `acao` completes the
// sentence: order 12 billed on document 345 gives "... 12 já foi faturada no documento 345 e não
// pode ser alterada".
void TEdicaoOrdemCarregamento::RecusarFaturada(const char *acao)
{
    if (TabelaEdicao.state() == db::DatasetState::Insert)
        return;
    const QVariant numord = TabelaEdicao.fieldByName(QStringLiteral("Numord")).value();
    // the order as stored now: another workstation may have billed it since it was read
    const QVariantList n = db::firstRow(ModuloDados->Empresa, QStringLiteral("select Numint from %1 where Numord = :N").arg(QString::fromLatin1(Tipo.Tabela)),
                                        {{"N", numord}});
    if (!n.isEmpty() && !n.value(0).isNull())
        throw EErro(QString::fromUtf8("A ordem de carregamento %1 já foi faturada no documento %2 e não pode ser %3")
                        .arg(numord.toString(), n.value(0).toString(), QString::fromUtf8(acao)));
}

// The billing check comes first, so a billed order is refused before SomaDasLinhas posts a pending
// line. A sum that is zero, negative or within the tolerance of zero also stops the save.
void TEdicaoOrdemCarregamento::AntesDeGravarRegistro()
{
    RecusarFaturada("alterada");
    // the total is what the lines add up to, whatever the screen kept
    const double total = SomaDasLinhas();
    if (total <= kZero)
        throw EErro(QString::fromUtf8(frete::OrdemSemValor));
    db::Field &valor = TabelaEdicao.fieldByName(QStringLiteral("Valor"));
    // The field is rewritten only when null or off by more than the tolerance, as in MostrarTotal,
    // but here without depending on Interativo.
    if (valor.isNull() || std::abs(valor.asFloat() - total) > kZero) {
        if (!editando(TabelaEdicao))
            TabelaEdicao.edit();
        valor.setValue(total);
    }
}

// The check made before the save leaves a gap in which another workstation can bill the order;
// this one reads the stored number again.
void TEdicaoOrdemCarregamento::AoGravarRegistro()
{
    // again inside the save's transaction
    RecusarFaturada("alterada");
}

// Only the billing matters for a deletion; the lines are not summed, so an order with no value can
// still be deleted.
void TEdicaoOrdemCarregamento::AntesDeExcluirRegistro()
{
    RecusarFaturada("excluída");
}

namespace frete {

// The hourglass object lives until the function returns, so it covers the constructor, where the
// tables are opened. The window belongs to the main window as its parent, and `solicitante` is
// handed over to it.
void AbrirEdicaoOrdemCarregamentoIM(int modo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoOrdemCarregamento(EdicaoDeOrdemIntermunicipal(), modo, ui::mainWindow(), std::move(solicitante)));
}

// Differs from the intermunicipal entry only in the descriptor; `modo` follows the same values, 1
// for entry and 2 for maintenance.
void AbrirEdicaoOrdemCarregamento(int modo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoOrdemCarregamento(EdicaoDeOrdemMunicipal(), modo, ui::mainWindow(), std::move(solicitante)));
}

}
