/*
 * Builds the entry form of one romaneio and keeps its master row and its item rows working
 * together. The constructor binds the controls, chains handlers onto the item dataset and only
 * then opens both tables, master first. The footer totals are summed once when the items open and
 * afterwards moved by differences: the values of a line are caught in antes_ before it changes,
 * and a post or a deletion applies what changed. A price chosen from the client's list is copied
 * into the master row, where it waits for the save like typed data. Refusals, both of billed items
 * and of a romaneio without a value, are raised as EErro from the handlers that run before the
 * change.
 */
#include "CTE/frete/romaneio/EdicaoRomaneio.h"

#include "CTE/frete/ConsultasDoFrete.h"
#include "CTE/frete/Maiusculas_p.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <cmath>

namespace frete {

// The column aliases are read back by name in lblFreteClick ("Veículo", "Valor do frete", "% Ad
// Valoren"), so renaming one here breaks that copy. The left join keeps prices whose client has no
// row in CADASTRO.
QString SqlDosPrecosDoCliente()
{
    return QString::fromUtf8(
        "select f.Cliente as [Nº Cliente], c.NOMECAD as Cliente, f.Origem, f.Destino, f.[TipoVeículo] as [Veículo], f.Categoria, "
        "f.ValorFrete as [Valor do frete], f.AdValoren as [% Ad Valoren] "
        "from Frete f left join CADASTRO c on c.NUMCAD = f.Cliente where f.Cliente = :CLIENTE "
        "order by f.Origem, f.Destino, f.[TipoVeículo], f.Categoria");
}

}

namespace {
// Below this an amount counts as zero. A typed value that differs from antes_ by no more than this
// leaves the footer alone, and a ValorFrete of 0.0000003 is refused at the save while 0.01 passes.
constexpr double kTolerancia = 4e-7;
// The order is shared by position with antes_, with the pointers in Totalizar, with the array in
// AtualizarRodapes and with the afterPost and afterDelete handlers. Reordering the names here
// without those would add weights to values.
const char *const kColunas[3] = {"Valor", "Peso", "Volume"};

// Insert counts as well as Edit, so callers that need a writable row do not call edit() on a row
// that is still being inserted.
bool emEdicao(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}
}

// The steps depend on one another: connections, then controls, then statements and handlers, then
// Loaded on the controls, and the two opens last. An open placed earlier would miss the afterOpen
// handlers that relax the required keys and compute the totals.
TEdicaoRomaneio::TEdicaoRomaneio(int modo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), Modo(modo)
{
    setObjectName(QStringLiteral("EdicaoRomaneio"));
    setWindowTitle(QString::fromUtf8("Romaneio: Edição"));
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryRomaneioit.setConnection(&ModuloDados->Empresa);
        qryFrete.setConnection(&ModuloDados->Empresa);
    }
    btnOK->hide();

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    auto *principal = new QWidget(pgcPrincipal);
    principal->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *g = new QGridLayout(principal);
    // A pair takes two grid columns, the label at coluna and the field at coluna + 1. Embarque at
    // (0, 2) therefore has its label in column 2 and its field in column 3, and Observações with
    // largura 3 spans columns 1 to 3.
    const auto rotulo = [principal, g](const QString &texto, QWidget *campo, int linha, int coluna, int largura = 1) {
        auto *l = new QLabel(texto, principal);
        l->setBuddy(campo);
        g->addWidget(l, linha, coluna);
        g->addWidget(campo, linha, coluna + 1, 1, largura);
    };
    // Sets the member through the reference and also returns it, so a field can be created inside
    // the call that places it. The page is the parent and owns the control.
    const auto edicao = [this, principal](TDBEdicao *&e, const char *nome, const QString &campo) {
        e = new TDBEdicao(principal, QString::fromLatin1(nome), &dtsTabelaEdicao, campo);
        return e;
    };
    edtNumrom = new TDBChave(principal);
    edtNumrom->setObjectName(QStringLiteral("edtNumrom"));
    edtNumrom->DefinirDataSource(&dtsTabelaEdicao);
    edtNumrom->SearchField = QStringLiteral("Numrom");
    // a number typed stays; an empty one is numbered at the save
    edtNumrom->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNumrom->setMaximumWidth(100);
    rotulo(QStringLiteral("Interno"), edtNumrom, 0, 0);
    edtEmbarque = new TDBDataHora(principal);
    edtEmbarque->setObjectName(QStringLiteral("edtEmbarque"));
    edtEmbarque->DefinirDataSource(&dtsTabelaEdicao);
    edtEmbarque->DefinirDataField(QStringLiteral("Embarque"));
    rotulo(QStringLiteral("Embarque"), edtEmbarque, 0, 2);
    {
        // the client typed by its number or picked by its name
        auto *l = new QLabel(QStringLiteral("Cliente"), principal);
        l->setBuddy(edicao(edtCliente, "edtCliente", QStringLiteral("Cliente")));
        edtCliente->setMaximumWidth(90);
        cbxCliente = frete::ListaDoCodigo(edtCliente, frete::ConsultaCompartilhada(&TMDConsultas::qryCliente), QStringLiteral("Numcad"),
                                          frete::ColunasDoCliente());
        auto *caixa = new QHBoxLayout;
        caixa->addWidget(edtCliente);
        caixa->addWidget(cbxCliente, 1);
        g->addWidget(l, 1, 0);
        g->addLayout(caixa, 1, 1, 1, 3);
    }
    rotulo(QStringLiteral("Motorista"), edicao(edtMotorista, "edtMotorista", QStringLiteral("Motorista")), 2, 0);
    rotulo(QString::fromUtf8("Veículo"), edicao(edtTipoVeiculo, "edtTipoVeiculo", QStringLiteral("TipoVeiculo")), 2, 2);
    rotulo(QString::fromUtf8("UF e número da placa"), edicao(edtUFPlaca, "edtUFPlaca", QStringLiteral("UFPlaca")), 3, 0);
    g->addWidget(edicao(edtPlaca, "edtPlaca", QStringLiteral("Placa")), 3, 2);
    for (TDBEdicao *e : {edtUFPlaca, edtPlaca})
        e->setValidator(new frete::TMaiusculasDoFrete(e));
    rotulo(QStringLiteral("Vestrol"), edicao(edtVestrol, "edtVestrol", QStringLiteral("Vestrol")), 3, 3);
    rotulo(QStringLiteral("Valor do frete"), edicao(edtValorFrete, "edtValorFrete", QStringLiteral("ValorFrete")), 4, 0);
    rotulo(QStringLiteral("% Ad Valoren"), edicao(edtAdValoren, "edtAdValoren", QStringLiteral("AdValoren")), 4, 2);
    {
        auto *l = new QLabel(QStringLiteral("Categoria"), principal);
        l->setBuddy(edicao(edtCategoria, "edtCategoria", QStringLiteral("Categoria")));
        edtCategoria->setValidator(new frete::TMaiusculasDoFrete(edtCategoria));
        edtCategoria->setMaximumWidth(90);
        cbxCategoria = frete::ListaDoCodigo(edtCategoria, frete::ConsultaCompartilhada(&TMDConsultas::qryCategoria), QStringLiteral("CONTAEV"),
                                            frete::ColunasDaCategoria());
        auto *caixa = new QHBoxLayout;
        caixa->addWidget(edtCategoria);
        caixa->addWidget(cbxCategoria, 1);
        g->addWidget(l, 5, 0);
        g->addLayout(caixa, 5, 1);
    }
    // the three lists are the dictionary's for their columns
    const auto lista = [](TwwDBComboBox *&c, QWidget *dono, const char *nome, db::DataSource *fonte, const char *tabela, const char *campo) {
        c = new TwwDBComboBox(dono);
        c->setObjectName(QString::fromLatin1(nome));
        c->DefinirItens(frete::ItensDoDicionario(tabela, campo));
        c->DefinirDataSource(fonte);
        c->DefinirDataField(QString::fromLatin1(campo));
        return c;
    };
    rotulo(QStringLiteral("Rateio do frete"), lista(cbxRateioFrete, principal, "cbxRateioFrete", &dtsTabelaEdicao, "Romaneio", "RateioFrete"), 5, 2);
    rotulo(QString::fromUtf8("Responsável"), lista(cbxRespFrete, principal, "cbxRespFrete", &dtsTabelaEdicao, "Romaneio", "RespFrete"), 6, 0);
    rotulo(QString::fromUtf8("Observações"), edicao(edtObservacoes, "edtObservacoes", QString::fromUtf8("Observações")), 7, 0, 3);
    frete::LigarHistoricoPadrao(edtObservacoes);
    // The link target is a dummy: it only makes the label emit linkActivated, which leads to the
    // same lookup as F3.
    lblFrete = new QLabel(QString::fromUtf8("<a href=\"#\">Buscar preço frete &lt;F3&gt;</a>"), principal);
    lblFrete->setObjectName(QStringLiteral("lblFrete"));
    lblFrete->setToolTip(QStringLiteral("Buscar preços de frete para este cliente"));
    g->addWidget(lblFrete, 6, 2, 1, 2);
    dbgItens = new TGradeEdicao(principal);
    dbgItens->setObjectName(QStringLiteral("dbgItens"));
    // Each entry is a field, a width and a title separated by tabs. Descdoc and IdentFornecedor
    // are lookup fields that the procurar calls below add to the dataset, so the names must agree
    // in both places.
    dbgItens->setSelected({QStringLiteral("Dataemi\t10\tData"), QStringLiteral("Coddoc\t4\tDoc"), QString::fromUtf8("Descdoc\t20\tDescrição"),
                           QString::fromUtf8("Numdoc\t8\tNúmero"), QStringLiteral("Serdoc\t3\tSr"), QStringLiteral("Volume\t6\tVolume"),
                           QStringLiteral("Peso\t8\tPeso"), QStringLiteral("Valor\t10\tValor"), QStringLiteral("TipoFrete\t4\tFrete"),
                           QStringLiteral("Fornecedor\t8\tFornecedor"), QString::fromUtf8("IdentFornecedor\t30\tIdentificação"),
                           QStringLiteral("Material\t15\tMaterial"), QStringLiteral("OrdemColeta\t12\tOrdem de coleta")});
    // the document type and the supplier picked by name in their cells, which write the codes
    db::Dataset *documentos = frete::ConsultaCompartilhada(&TMDConsultas::qryDocument);
    // Both shared lists serve twice: as the rows the cell combos offer and as the lookup datasets
    // that turn the stored codes into names in the grid.
    db::Dataset *fornecedores = frete::ConsultaCompartilhada(&TMDConsultas::qryFornecedor);
    cbxDescdoc = frete::ListaLigada(principal, QStringLiteral("cbxDescdoc"), &dtsRomaneioit, QStringLiteral("Coddoc"), documentos,
                                    QStringLiteral("CODDOC"), {QString::fromUtf8("DESCDOC\t30\tDescrição"), QString::fromUtf8("CODDOC\t4\tCódigo")});
    cbxFornecedor = frete::ListaLigada(principal, QStringLiteral("cbxFornecedor"), &dtsRomaneioit, QStringLiteral("Fornecedor"), fornecedores,
                                       QStringLiteral("Numcad"),
                                       {QStringLiteral("Nomecad\t40\tNome"), QString::fromUtf8("Numcad\t8\tNúmero"),
                                        QStringLiteral("cgccpf\t18\tCNPJ/CPF")});
    lista(cbxTipoFrete, principal, "cbxTipoFrete", &dtsRomaneioit, "Romaneioit", "TipoFrete");
    // These three are editors for the grid's cells and have no place in the page's layout. Left
    // visible, they would be drawn over the other controls in the page's corner.
    for (QWidget *c : std::initializer_list<QWidget *>{cbxDescdoc, cbxFornecedor, cbxTipoFrete})
        c->hide();
    // The third part of each entry repeats the object name given to a combo above, so the two must
    // be changed together.
    dbgItens->setControlType({QStringLiteral("Descdoc;CustomEdit;cbxDescdoc;F"), QStringLiteral("IdentFornecedor;CustomEdit;cbxFornecedor;F"),
                              QStringLiteral("TipoFrete;CustomEdit;cbxTipoFrete;F")});
    dbgItens->setDataSource(&dtsRomaneioit);
    g->addWidget(dbgItens, 8, 0, 1, 4);
    g->setRowStretch(8, 1);
    pgcPrincipal->addTab(principal, QStringLiteral("Principal"));

    auto *manutencao = new QWidget(pgcPrincipal);
    manutencao->setObjectName(QStringLiteral("tbsManutencao"));
    auto *m = new QGridLayout(manutencao);
    cbxSitimp = new TwwDBComboBox(manutencao);
    cbxSitimp->setObjectName(QStringLiteral("cbxSitimp"));
    // The text before the tab is what the operator sees; the letter after it is the code for
    // Sitimp.
    cbxSitimp->DefinirItens({QStringLiteral("Imprimir\tI"), QString::fromUtf8("Já impresso\tJ"), QString::fromUtf8("Não imprimir\tN")});
    cbxSitimp->DefinirDataSource(&dtsTabelaEdicao);
    cbxSitimp->DefinirDataField(QStringLiteral("Sitimp"));
    auto *l = new QLabel(QString::fromUtf8("Controle de impressão:"), manutencao);
    l->setBuddy(cbxSitimp);
    m->addWidget(l, 0, 0);
    m->addWidget(cbxSitimp, 0, 1);
    m->setRowStretch(1, 1);
    // The page and cbxSitimp are created in both modes, so the pointer is valid in either. Outside
    // maintenance the page must be hidden, since a child of the tab widget that is not one of its
    // tabs would otherwise show on top of it.
    if (modo == 2)
        pgcPrincipal->addTab(manutencao, QString::fromUtf8("Manutenção"));
    else
        manutencao->hide();
    AreaCliente()->addWidget(pgcPrincipal, 1);
    if (modo != 2)
        btnExcluir->hide();
    resize(760, 520);

    qryFrete.setLockType(db::LockType::ReadOnly);
    // Only the statement is set here. The client's number and the open wait for lblFreteClick, so
    // entering a romaneio does not read the prices until they are asked for.
    qryFrete.setSql(frete::SqlDosPrecosDoCliente());
    qryRomaneioit.setTag(0);
    qryRomaneioit.setLockType(db::LockType::BatchOptimistic);
    // The parameter bears the name of the master's key field, and nothing else in this form gives
    // it a value: it comes through the master link set on the next line. The order by ID keeps the
    // items in a stable sequence.
    qryRomaneioit.setSql(QStringLiteral("select * from Romaneioit where Romaneio=:Numrom order by ID"));
    qryRomaneioit.setMasterSource(&dtsTabelaEdicao);
    qryRomaneioit.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryRomaneioit.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        // A new romaneio may have no number until its save, so an item must be allowed to post
        // while its link to the master is still null.
        if (db::Field *n = d.findField(QStringLiteral("Romaneio")))
            n->setRequired(false);
        // A change in one of the three summed fields refreshes the footer at once, before the line
        // is posted.
        for (int k = 0; k < 3; ++k)
            if (db::Field *f = d.findField(QString::fromLatin1(kColunas[k])))
                f->onChange.chain([this](db::Field &) { AtualizarRodapes(); });
        Totalizar();
    });
    // a billed item stays as billed: its document carries it
    qryRomaneioit.beforeEdit.chain([this](db::Dataset &) { RecusarItemFaturado(); });
    qryRomaneioit.beforeDelete.chain([this](db::Dataset &) { RecusarItemFaturado(); });
    // Reads the current line's three amounts in the order of kColunas. A null or absent field
    // gives 0, so the differences computed from them are always defined.
    const auto valores = [this](double *v) {
        for (int k = 0; k < 3; ++k) {
            const db::Field *f = qryRomaneioit.findField(QString::fromLatin1(kColunas[k]));
            v[k] = f && !f->isNull() ? f->asFloat() : 0.0;
        }
    };
    // The stored amounts are caught before the operator can change them; they are the base that
    // both the live footer and the post subtract.
    qryRomaneioit.beforeEdit.chain([this, valores](db::Dataset &) { valores(antes_); });
    // A new line had no part in the totals, so its base is zero and its whole amount counts as the
    // difference.
    qryRomaneioit.beforeInsert.chain([this](db::Dataset &) { antes_[0] = antes_[1] = antes_[2] = 0; });
    // Totals move by the difference alone, without walking the rows again. An item of 100 changed
    // to 130 has antes_[0] = 100 and v[0] = 130, so TotalValor rises by 30; a new item of 50 has a
    // base of 0 and adds 50.
    qryRomaneioit.afterPost.chain([this, valores](db::Dataset &) {
        double v[3];
        valores(v);
        TotalValor += v[0] - antes_[0];
        TotalPeso += v[1] - antes_[1];
        TotalVolume += v[2] - antes_[2];
        // The posted amounts become the new base, so the same difference cannot be added a second
        // time.
        std::copy(v, v + 3, antes_);
        AtualizarRodapes();
    });
    // The totals move only at a post or a deletion, so a cancelled line needs no correction; the
    // redraw just drops the difference that was being shown.
    qryRomaneioit.afterCancel.chain([this](db::Dataset &) { AtualizarRodapes(); });
    // Once the deletion is done the cursor is no longer on that line, so its amounts have to be
    // caught beforehand for afterDelete to subtract.
    qryRomaneioit.beforeDelete.chain([this, valores](db::Dataset &) { valores(antes_); });
    qryRomaneioit.afterDelete.chain([this](db::Dataset &d) {
        TotalValor -= antes_[0];
        TotalPeso -= antes_[1];
        TotalVolume -= antes_[2];
        antes_[0] = antes_[1] = antes_[2] = 0;
        DetalheAlterado(d);
        AtualizarRodapes();
    });
    // Adds a field that is shown but not stored: the item's code in chave is sought in
    // chaveDaLista of the list, and resultado of the row found is displayed. With the supplier,
    // the number in Fornecedor is matched to Numcad and the cell shows Nomecad.
    const auto procurar = [this](const char *nome, int tamanho, const char *chave, db::Dataset *lista, const char *chaveDaLista,
                                 const char *resultado) {
        db::Field &f = qryRomaneioit.addField(QString::fromUtf8(nome), db::FieldType::String, tamanho);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromUtf8(chave);
        f.lookupDataset = lista;
        f.lookupKeyFields = QString::fromUtf8(chaveDaLista);
        f.lookupResultField = QString::fromUtf8(resultado);
    };
    procurar("Descdoc", 40, "Coddoc", documentos, "CODDOC", "DESCDOC");
    procurar("IdentFornecedor", 60, "Fornecedor", fornecedores, "Numcad", "Nomecad");
    AdicionarComponente(dtsRomaneioit);
    AdicionarComponente(qryRomaneioit);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Romaneio"), QStringLiteral("where Numrom=:CHAVE")});
    // An empty number is legal until the save numbers the romaneio, so the key may not be demanded
    // earlier.
    TabelaEdicao.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *n = d.findField(QStringLiteral("Numrom")))
            n->setRequired(false);
    });
    // Loaded is called by hand after the controls have their sources and fields and before the
    // tables open. A control of these two types created below this point would be missed by the
    // searches.
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    for (TDBEdicaoPesquisa *c : findChildren<TDBEdicaoPesquisa *>())
        c->Loaded();
    edtEmbarque->Loaded();
    // entering an empty shipping date gives it the server's date
    edtEmbarque->OnEnter.chain([this](QObject *) {
        if (!TabelaEdicao.isActive() || !TabelaEdicao.fieldByName(QStringLiteral("Embarque")).isNull())
            return;
        // The row must be in edit before a field is set; one already being edited or inserted is
        // left in its state. The date is stored at midnight, without the time of entry.
        if (!emEdicao(TabelaEdicao))
            TabelaEdicao.edit();
        TabelaEdicao.fieldByName(QStringLiteral("Embarque")).setValue(ModuloDados->ObterDataServidor().startOfDay());
    });
    // The lambda drops the link text that the signal carries, so lblFreteClick runs with an empty
    // escolher and shows its window.
    connect(lblFrete, &QLabel::linkActivated, this, Protegido(this, QStringLiteral("TEdicaoRomaneio::lblFreteClick"), [this] { lblFreteClick(); }));
    // The context limits F3 to this form and the controls inside it, so other windows open in the
    // application do not react to it.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, this, Protegido(this, QStringLiteral("TEdicaoRomaneio::FormKeyDown"), [this] { lblFreteClick(); }));
    // The master comes first because the items are selected by its number. Opening the items also
    // runs Totalizar through afterOpen, so the footer is filled from the start.
    TabelaEdicao.open();
    qryRomaneioit.open();
    Inicializar();
    edtNumrom->setFocus();
}

// The controls are deleted while the datasets and data sources they are bound to still exist. Left
// to the QWidget destructor they would go only after those members had been destroyed, and would
// detach from sources already gone.
TEdicaoRomaneio::~TEdicaoRomaneio()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// The full count, run when the items open; later changes reach the totals through the post and
// delete handlers. It starts from zero, so reopening the items does not double the sums, and an
// empty list gives three zeros.
void TEdicaoRomaneio::Totalizar()
{
    TotalValor = TotalPeso = TotalVolume = 0;
    for (qryRomaneioit.first(); !qryRomaneioit.eof(); qryRomaneioit.next()) {
        double *totais[3] = {&TotalValor, &TotalPeso, &TotalVolume};
        for (int k = 0; k < 3; ++k) {
            const db::Field &f = qryRomaneioit.fieldByName(QString::fromLatin1(kColunas[k]));
            *totais[k] += f.isNull() ? 0 : f.asFloat();
        }
    }
    // The walk ends past the last row, so the cursor is brought back for the grid to start at the
    // top.
    qryRomaneioit.first();
    AtualizarRodapes();
}

// Works on a copy of the totals and never alters the members, so it can be called at any moment,
// even half way through a line. Without a grid or with the items closed it does nothing.
void TEdicaoRomaneio::AtualizarRodapes()
{
    if (!dbgItens || !qryRomaneioit.isActive())
        return;
    double totais[3] = {TotalValor, TotalPeso, TotalVolume};
    // the line being typed counts as typed
    if (emEdicao(qryRomaneioit))
        for (int k = 0; k < 3; ++k) {
            // With TotalValor at 500 and a line that was 100 now typed as 130, the footer shows
            // 530 while the member stays at 500. The post then brings it to 530 and the base to
            // 130, and the footer does not jump.
            const db::Field &f = qryRomaneioit.fieldByName(QString::fromLatin1(kColunas[k]));
            const double agora = f.isNull() ? 0 : f.asFloat();
            if (std::abs(agora - antes_[k]) > kTolerancia)
                totais[k] += agora - antes_[k];
        }
    const QLocale l;
    for (int k = 0; k < 3; ++k) {
        // The column is found by field name at each call, since its position is the grid's affair;
        // -1 means it is not shown and its footer is skipped.
        const int coluna = dbgItens->datasetModel() ? dbgItens->datasetModel()->columnOf(QString::fromLatin1(kColunas[k])) : -1;
        if (coluna >= 0)
            dbgItens->setFooterText(coluna, l.toString(totais[k], 'f', 2));
    }
}

// A filled NUMINT marks the item as billed. The exception leaves the beforeEdit or beforeDelete
// handler, so the change does not begin. Inserting is not checked.
void TEdicaoRomaneio::RecusarItemFaturado()
{
    const db::Field *n = qryRomaneioit.findField(QStringLiteral("NUMINT"));
    if (n && !n->isNull())
        throw EErro(QString::fromUtf8("O item %1 já foi faturado no documento %2 e não pode ser alterado")
                        .arg(qryRomaneioit.fieldByName(QStringLiteral("ID")).asString(), n->asString()));
}

// Fills the vehicle, category, freight value and ad valorem of the romaneio from one row of the
// client's prices. Nothing is saved here: the values stay in the row being edited. A null or zero
// client ends it with a message before any query.
void TEdicaoRomaneio::lblFreteClick(const std::function<bool(db::Dataset &)> &escolher)
{
    const db::Field &cliente = TabelaEdicao.fieldByName(QStringLiteral("Cliente"));
    if (cliente.isNull() || cliente.asInteger() == 0) {
        MensagemErro(QString::fromUtf8("Não há cliente definido"));
        return;
    }
    // The query is closed before its parameter changes and opened again, so each lookup reads the
    // prices stored at that moment for the client now in the field.
    qryFrete.close();
    qryFrete.paramByName(QStringLiteral("CLIENTE")).setValue(cliente.asInteger());
    qryFrete.open();
    // Closes the prices on each way out: a refusal, an early return, an exception or the normal
    // end.
    struct Fechar {
        db::Dataset &d;
        ~Fechar() { d.close(); }
    } fechar{qryFrete};
    bool ok = false;
    if (escolher) {
        ok = escolher(qryFrete);
    } else {
        std::unique_ptr<TConsultaTabela> janela = TConsultaTabela::LocalizaTabela(this, true, qryFrete);
        janela->setObjectName(QStringLiteral("Frete de EdicaoRomaneio"));
        ok = ui::runModal(janela.get()) == int(ui::ModalResult::Ok);
    }
    // Confirming an empty list would leave no row to copy from, so it is treated like a cancelled
    // choice.
    if (!ok || qryFrete.isEmpty())
        return;
    TAmpulheta ampulheta;
    try {
        if (!emEdicao(TabelaEdicao))
            TabelaEdicao.edit();
        // A shipping date already given is kept; only an empty one takes the server's date, as
        // when the operator enters the field.
        if (TabelaEdicao.fieldByName(QStringLiteral("Embarque")).isNull())
            TabelaEdicao.fieldByName(QStringLiteral("Embarque")).setValue(ModuloDados->ObterDataServidor().startOfDay());
        TabelaEdicao.fieldByName(QStringLiteral("TipoVeiculo")).setValue(qryFrete.fieldByName(QString::fromUtf8("Veículo")).value());
        TabelaEdicao.fieldByName(QStringLiteral("Categoria")).setValue(qryFrete.fieldByName(QStringLiteral("Categoria")).value());
        TabelaEdicao.fieldByName(QStringLiteral("ValorFrete")).setValue(qryFrete.fieldByName(QStringLiteral("Valor do frete")).value());
        TabelaEdicao.fieldByName(QStringLiteral("AdValoren")).setValue(qryFrete.fieldByName(QStringLiteral("% Ad Valoren")).value());
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
    }
    // The cursor moves only when no item is being typed, because leaving such a line would force
    // its post or lose it.
    if (qryRomaneioit.isActive() && qryRomaneioit.state() == db::DatasetState::Browse)
        qryRomaneioit.first();
}

// Null is tested on its own; zero and negative values both fall under the tolerance, so one
// comparison refuses them.
void TEdicaoRomaneio::AntesDeGravarRegistro()
{
    const db::Field &valor = TabelaEdicao.fieldByName(QStringLiteral("ValorFrete"));
    if (valor.isNull() || valor.asFloat() < kTolerancia)
        throw EErro(QString::fromUtf8(frete::RomaneioSemValor));
}

// Asks the database and not the item list on the screen, since items may have been billed
// elsewhere after this form was opened.
void TEdicaoRomaneio::AntesDeExcluirRegistro()
{
    const QVariant numrom = TabelaEdicao.fieldByName(QStringLiteral("Numrom")).value();
    // as stored now, inside the deletion's transaction
    const QVariantList n = db::firstRow(ModuloDados->Empresa,
                                        QStringLiteral("select min(NUMINT) from Romaneioit where Romaneio = :R and NUMINT is not null"), {{"R", numrom}});
    // An aggregate without matching rows still returns one row holding null, so a null first
    // column means that no item is billed. With documents 812 and 815 the message names 812, the
    // lowest.
    if (!n.isEmpty() && !n.value(0).isNull())
        throw EErro(QString::fromUtf8("O romaneio %1 já foi faturado no documento %2 e não pode ser excluído").arg(numrom.toString(), n.value(0).toString()));
}

namespace frete {

void AbrirEdicaoRomaneio(int modo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoRomaneio(modo, ui::mainWindow(), std::move(solicitante)));
}

}
