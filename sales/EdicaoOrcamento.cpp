/*
 * Drives the quote editor: a header row with follow-up, instalments, items, sellers and credits as
 * details hanging on it. The constructor builds the pages, opens the datasets and puts handlers on
 * the fields; from then on a field change enters ReagirAoCampo, which updates the item, the totals
 * and the amount to receive. The flag agregadosLigados_ gates those reactions, and code that
 * writes computed totals holds it off meanwhile. Saving runs AoGravarRegistro, whose work depends
 * on the stage the window was opened with. The free functions near the end create the window for
 * the menu, for modal callers and by registered name.
 */
#include "sales/EdicaoOrcamento.h"

#include "Repositorio/forms/edicao/AgregarCampos.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Caixas/SelecionarCreditos.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "mainwindow/servicos/OpcoesBase.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "tributos/ConsultasNoBanco.h"
#include "sales/PrecosDoItem.h"
#include "sales/DescontosDaVenda.h"
#include "sales/ComissoesDoOrcamento.h"
#include "sales/ConstrucaoDaTela.h"
#include "sales/TeclaPercentual.h"
#include "sales/ConsultasDaVenda.h"
#include "sales/DocumentoExternoDoOrcamento.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string_view>

using namespace sales;

namespace {

// Reads a number without failing: an absent column and a null both give 0, so a sum such as
// TOTITENS + FRETE works on a half-filled row. The price is that a misspelt column name adds 0
// instead of raising an error.
double NumeroDe(db::Dataset &d, const char *campo)
{
    db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

}

// The order of the steps matters. The controls come first because the datasets, lookups and
// handlers refer to them; the connections are taken from ModuloDados without a null test, so the
// data module must already exist; the header opens before its details, which take NUMORC from it;
// the field handlers go on near the end, when the fields exist. dadosDaEtapa_ keeps an address, so
// EtapaDoOrcamento has to return a reference that outlives the window.
TEdicaoOrcamento::TEdicaoOrcamento(QWidget *dono, const QString &etapa, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), etapa_(etapa), modo_(modo), dadosDaEtapa_(&EtapaDoOrcamento(etapa))
{
    setObjectName(QStringLiteral("EdicaoOrcamento"));
    setWindowTitle(QStringLiteral("Orçamento: Edição"));
    ConstruirTela();
    ConstruirListasDoCliente();
    LigarDatas();
    LigarGradeDeItens();

    // Sets up one detail of the quote. The master source supplies :NUMORC from the header row, and
    // batch locking keeps the operator's changes pending until the save sends them. The handlers
    // are put on with set, so whatever else a dataset needs has to be chained after this call, as
    // is done for qryItens below.
    auto detalhe = [this](db::Dataset &d, db::DataSource &fonte, const QString &sql) {
        d.setTag(0);
        d.setLockType(db::LockType::BatchOptimistic);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        d.afterOpen.set([this](db::Dataset &x) {
            DoAfterOpen(x);
            // the save fills the link from the header
            if (db::Field *f = x.findField(QStringLiteral("NUMORC")))
                f->setRequired(false);
        });
        d.setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(fonte);
        AdicionarComponente(d);
    };
    // The sellers' commission is never read nor written here.
    detalhe(qryORCAM, dtsORCAM, QStringLiteral("SELECT * FROM ORCAM WHERE NUMORC =:NUMORC"));
    detalhe(qryParcelas, dtsParcelas, QStringLiteral("SELECT * FROM Orçamentovc WHERE NUMORC=:NUMORC"));
    detalhe(qryItens, dtsItens, QStringLiteral("select * from Orçamentoit where numorc=:NUMORC order by Id_item"));
    // Comissão has to stay in this column list: RecalcularComissoes writes it on this dataset.
    detalhe(qryVendedores, dtsVendedores,
            QStringLiteral("select Id_item, NUMORC, Vendedor, Participação, Função, Observação, Comissão from OrçamentoVnd "
                           "where NUMORC=:NUMORC"));
    detalhe(qryCreditos, dtsCreditos_, QString::fromUtf8("select * from \"OrçamentoCred\" where NUMORC=:NUMORC"));
    PrepararParcelas();
    // The list offered in the function cell comes from the sellers' rows themselves. A function
    // first typed on one quote is therefore offered on others once it is saved and this query is
    // opened again, which ReabrirFuncoesAposGravar does.
    qryFuncao.setConnection(&ModuloDados->Empresa);
    qryFuncao.setLockType(db::LockType::ReadOnly);
    qryFuncao.setSql(QStringLiteral("SELECT DISTINCT * FROM( SELECT Função FROM OrçamentoVnd WHERE Função IS NOT NULL ) t ORDER BY Função"));
    AdicionarComponente(qryFuncao);
    // The customer register is read over the Geral connection, while the quote and its details use
    // Empresa.
    qryClientes.setConnection(&ModuloDados->Geral);
    qryClientes.setLockType(db::LockType::ReadOnly);
    qryClientes.setSql(QStringLiteral("select NOMECAD, NUMCAD from CADASTRO order by NOMECAD"));
    AdicionarComponente(qryClientes);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Orçamento"), QStringLiteral("where NUMORC=:CHAVE")});
    // What a new quote starts with. The same six fields are listed again in ValoresPadrao just
    // below, so a default added or changed here has to be changed there too.
    TabelaEdicao.onNewRecord.set([](db::Dataset &d) {
        d.fieldByName(QStringLiteral("SITORC")).setValue(SituacaoEmAnalise);
        d.fieldByName(QStringLiteral("SITIMP")).setValue(QStringLiteral("I"));
        d.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("N"));
        d.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
        d.fieldByName(QStringLiteral("BASEVENC")).setValue(QStringLiteral("1"));
        d.fieldByName(QStringLiteral("GerarRemessa")).setValue(QStringLiteral("N"));
    });
    ValoresPadrao.emplace();
    for (const auto &[campo, valor] : {std::pair{"SITORC", "E"}, std::pair{"SITIMP", "I"}, std::pair{"TIPO", "N"},
                                       std::pair{"SITPGTO", "P"}, std::pair{"BASEVENC", "1"}, std::pair{"GERARREMESSA", "N"}})
        ValoresPadrao->insert(QString::fromLatin1(campo), QString::fromLatin1(valor));
    TabelaEdicao.afterOpen.chain([this](db::Dataset &) { TabelaEdicaoAfterOpen(); });
    // the items of an opened quote are new fields too: their handlers go on them again
    qryItens.afterOpen.chain([this](db::Dataset &) {
        if (agregadosLigados_)
            ReabilitarAgregados(true);
    });
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { TabelaEdicaoAfterScroll(); });
    // the position follows the operator's moves in the grid, not the editor's own walks
    qryItens.afterScroll.chain([this](db::Dataset &d) {
        if (!d.controlsDisabled() && itmMostrarPosicao && itmMostrarPosicao->isChecked())
            MostrarPosicao();
    });
    // Undoes what TabelaEdicaoAfterOpen does for a closed quote: after an approved one has
    // disabled the pages, starting a new quote makes them usable again.
    TabelaEdicao.afterInsert.chain([this](db::Dataset &) { pgcOrcamento->setEnabled(true); });

    // The position follows the count, so with 3 items present the new one gets Ordem 4. Gaps and
    // repeats left by deletions are evened out at the save, in the stages that renumber.
    qryItens.onNewRecord.set([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("QTDE")).setValue(1);
        d.fieldByName(QStringLiteral("Ordem")).setValue(d.recordCount() + 1);
    });
    // The totals are remembered before the first field changes; taken later, the old value of the
    // item would already be lost.
    qryItens.beforeEdit.chain([this](db::Dataset &) { ItemAntesDeAlterar(false); });
    // A refused inclusion must stop before anything is remembered, hence the check first. The
    // argument true says the item is new: at this moment the dataset may still stand on another
    // item, whose value must not be taken for the new one's.
    qryItens.beforeInsert.chain([this](db::Dataset &) {
        VerificarInclusaoDeItem();
        ItemAntesDeAlterar(true);
    });
    // Cancelling gives the header back the totals it had when the item began to change, then works
    // out the amount to receive from them. The flag is cleared before the early return, so that
    // even with the reactions off the next change starts from fresh values.
    qryItens.afterCancel.chain([this](db::Dataset &) {
        if (!itemEmAlteracao_)
            return;
        itemEmAlteracao_ = false;
        if (!agregadosLigados_ || !TabelaEdicao.isActive())
            return;
        DefinirValor(QStringLiteral("TOTITENS"), totalAntes_);
        DefinirValor(QStringLiteral("QuantidadeTotal"), qtdeAntes_);
        RecalcularValorLcto();
    });
    // Once the item is stored, its remembered values are spent; the next edit remembers new ones.
    qryItens.afterPost.chain([this](db::Dataset &) { itemEmAlteracao_ = false; });
    // A deleted item leaves the totals at once.
    qryItens.afterDelete.chain([this](db::Dataset &) {
        // A deletion passes through neither beforeEdit nor beforeInsert, so there is no remembered
        // value to subtract and the remaining rows are summed instead.
        if (agregadosLigados_)
            RecalcularTotaisDosItens();
    });
    {
        // Loads the characteristics once per window. The columns are read by position: name,
        // whether it takes part in the price, its use on quotes, title. One row is enough to set
        // TemCaracteristicas, which makes ObterPrecoAtual ask for the price by characteristic.
        db::Dataset c(QStringLiteral("qryCaracteristicas"));
        c.setConnection(&ModuloDados->Empresa);
        c.setLockType(db::LockType::ReadOnly);
        c.setSql(QStringLiteral("select Nome, [CalcPreço], [Orçamento], Titulo from [Características] "
                                "where [Orçamento] in ('Editar','Exibir','Ocultar') order by ordem"));
        c.open();
        TemCaracteristicas = !c.isEmpty();
        for (; !c.eof(); c.next()) {
            const QString nome = c.field(0).asString().trimmed();
            if (nome.isEmpty())
                continue;
            // The two lists are independent. A characteristic marked S and "Ocultar" still
            // triggers a new price when it changes, though it gets no column in the grid.
            if (c.field(1).asString().trimmed().toUpper() == u"S")
                CaracteristicasDePreco << nome;
            const QString uso = c.field(2).asString().trimmed();
            if (uso != u"Ocultar") {
                // An empty title falls back on the name, so the column still has a heading. The
                // third value tells whether the column is only shown.
                const QString titulo = c.field(3).asString().trimmed();
                colunasDeCaracteristicas_.push_back({nome, titulo.isEmpty() ? nome : titulo, uso == u"Exibir"});
            }
        }
    }
    // the characteristics shown on quotes that the items have a column for; "Exibir" ones are only shown
    qryItens.afterOpen.chain([this](db::Dataset &d) {
        for (const ColunaDeCaracteristica &c : colunasDeCaracteristicas_)
            if (db::Field *f = c.SoExibir ? d.findField(c.Nome) : nullptr)
                f->setReadOnly(true);
    });
    // An operator who may not type sale prices types neither the unit nor the gross price.
    {
        // Blocking takes an explicit N. An operator without a row, or with an empty setting, may
        // type prices.
        db::Dataset operador(QStringLiteral("qryOperador"));
        operador.setConnection(&ModuloDados->Empresa);
        operador.setLockType(db::LockType::ReadOnly);
        operador.setSql(QStringLiteral("select [Preço de venda] from OPERADOR where NOME=:NOME"));
        operador.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
        operador.open();
        PrecosBloqueados = !operador.isEmpty() && operador.field(0).asString().trimmed() == u"N";
    }
    // Read-only is a property of the field objects, which are new after each opening, so it is put
    // on them again here. ReagirAoCampo lifts it for a moment when the program itself writes the
    // net price.
    qryItens.afterOpen.chain([this](db::Dataset &d) {
        if (!PrecosBloqueados)
            return;
        for (const char *campo : {"VALORVENDA", "ValorBruto"})
            if (db::Field *f = d.findField(QString::fromLatin1(campo)))
                f->setReadOnly(true);
    });
    qryVendedores.onNewRecord.set([](db::Dataset &d) { d.fieldByName(QStringLiteral("Função")).setValue(QStringLiteral("Vendedor")); });

    CarregarControlesDados(this);
    // The header goes first: the details get their :NUMORC from its current row through the master
    // source.
    TabelaEdicao.open();
    qryORCAM.open();
    qryParcelas.open();
    qryItens.open();
    qryVendedores.open();
    qryCreditos.open();
    // The characteristic columns can be added only now, since the open items dataset tells which
    // of them exist as fields. Each entry has the form name, width, title, separated by tabs; a
    // characteristic without a field is left out.
    QStringList colunas = grdItens->selected();
    for (const ColunaDeCaracteristica &c : colunasDeCaracteristicas_)
        if (qryItens.findField(c.Nome))
            colunas << c.Nome + QStringLiteral("\t10\t") + c.Titulo;
    // The grid is rebuilt only if a column was really added.
    if (colunas.size() != grdItens->selected().size()) {
        grdItens->setSelected(colunas);
        grdItens->applySelected();
    }
    // a characteristic the item's product group does not use is stepped over
    if (!colunasDeCaracteristicas_.empty())
        TAgregarCampos::PularCaracteristicasForaDoGrupo(
            *grdItens,
            [this]() -> int {
                // Gives 0 for the product while the items are closed or have no NUMREF, so the
                // grid can ask at any moment.
                const db::Field *produto = qryItens.isActive() ? qryItens.findField(QStringLiteral("NUMREF")) : nullptr;
                return produto ? produto->asInteger() : 0;
            },
            {QString::fromUtf8("Orçamento")});
    // Each lookup list is loaded after the dataset behind it is open; loaded earlier, it would
    // have no rows to show.
    qryClientes.open();
    qryFuncao.open();
    edtFuncao->Loaded();
    edtFuncao->CarregarLista();
    cbxCliente->Loaded();
    cbxCliente->CarregarLista();
    qryRegiaoEntrega.open();
    qryFonte.open();
    for (TDBEdicaoPesquisa *c : {cbxLocalOrigem, cbxFonte}) {
        c->Loaded();
        c->CarregarLista();
    }
    edtCidadeent->Loaded();
    edtCidadecob->Loaded();
    for (TDBEdicaoPesquisa *c : {edtDocumentoParcela, edtContaParcela}) {
        c->Loaded();
        c->CarregarLista();
    }

    connect(pgcOrcamento, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::tbsFinanceiroShow"), [this] {
                // The work of a page waits until the page is shown. On the financial page
                // tbsFinanceiroEnter runs before the credits are offered; the collection page runs
                // its queries here, which spares them for an operator who never goes there.
                if (pgcOrcamento->currentWidget() == tbsFinanceiro) {
                    tbsFinanceiroEnter();
                    OferecerCreditos();
                }
                if (pgcOrcamento->currentWidget() == tbsCobranca)
                    AtualizarCobranca();
            }));
    // In mode 1 the maintenance page and "Excluir" are not there.
    pgcOrcamento->setCurrentWidget(tbsPrincipal);
    // removeTab takes the page out of the tabs without deleting it, so the page is hidden as well
    // and its controls stay valid for code that still refers to them.
    if (modo_ == ModoEdicao) {
        pgcOrcamento->removeTab(pgcOrcamento->indexOf(tbsManutencao));
        tbsManutencao->hide();
        btnExcluir->hide();
    }
    // the calculator's due-day choice fits the editor; the document it generates is not asked here
    CalculaVencimentos = new TCalculaVencimentos(this);
    // The first instalment and the others are typed once the quote has a value.
    edtValor->setEnabled(false);
    grdParcelas->setEnabled(false);
    // The datasets are open by now, so their fields can take handlers. On later openings the
    // afterOpen handlers above do this.
    ReabilitarAgregados(true);
    edtNUMORC->setFocus();
    Inicializar();
}

// Creates the controls page by page and binds each to its field; no dataset is opened here.
// Everything that names a control, from the date handlers to the tab order of the pages, relies on
// this having run. Controls that show in some installations or stages are created all the same and
// hidden, so the rest of the code can use them without testing for null.
void TEdicaoOrcamento::ConstruirTela()
{
    btnOK->hide();
    pgcOrcamento = new QTabWidget(this);
    pgcOrcamento->setObjectName(QStringLiteral("pgcOrcamento"));
    AreaCliente()->addWidget(pgcOrcamento, 1);
    auto pagina = [this](QWidget *&p, const char *nome, const QString &titulo) { return sales::NovaPagina(pgcOrcamento, p, nome, titulo); };
    // Takes the pointer by reference, so it serves both members and throwaway locals. With a
    // local, the control lives on as a child of the window and is afterwards found by its object
    // name.
    auto edicao = [this](TDBEdicao *&e, const char *nome, db::DataSource *fonte, const QString &campo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), fonte, campo);
        return e;
    };
    auto rotulo = [this](QGridLayout *g, const QString &texto, int linha, int coluna) { return sales::NovoRotulo(this, g, texto, linha, coluna); };
    auto caixa = [this](TDBCaixaMarcacao *&c, const char *nome, const QString &texto, db::DataSource *fonte, const QString &campo,
                        const char *marcado, const char *desmarcado) { return sales::NovaCaixa(this, c, nome, texto, fonte, campo, marcado, desmarcado); };
    auto grade = [this](TGradeEdicao *&g, const char *nome, db::DataSource *fonte, const QStringList &colunas) {
        return sales::NovaGrade(this, g, nome, fonte, colunas);
    };
    db::DataSource *cab = &dtsTabelaEdicao;

    // Principal
    QGridLayout *p = pagina(tbsPrincipal, "tbsPrincipal", QStringLiteral("Principal"));
    rotulo(p, QStringLiteral("Número"), 0, 0);
    edtNUMORC = new TDBChave(this);
    edtNUMORC->setObjectName(QStringLiteral("edtNUMORC"));
    edtNUMORC->DefinirDataSource(cab);
    edtNUMORC->SearchField = QStringLiteral("NUMORC");
    // a new quote takes the next number of the table inside the save
    edtNUMORC->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNUMORC->setMaximumWidth(100);
    p->addWidget(edtNUMORC, 0, 1);
    rotulo(p, QStringLiteral("Data de emissão"), 0, 2);
    p->addWidget(edicao(edtDataEmi, "edtDataEmi", cab, QStringLiteral("DATAEMI")), 0, 3);
    rotulo(p, QStringLiteral("Cliente"), 1, 0);
    // Two controls share the field CLIENTE: the narrow one takes the number and the wide one finds
    // the customer by name. The link between them lets the typed number use the list of the combo.
    auto *linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edicao(edtCliente, "edtCliente", cab, QStringLiteral("CLIENTE")));
    edtCliente->setMaximumWidth(90);
    cbxCliente = new TDBEdicaoPesquisa(this);
    cbxCliente->setObjectName(QStringLiteral("cbxCliente"));
    cbxCliente->DefinirDataSource(cab);
    cbxCliente->DefinirDataField(QStringLiteral("CLIENTE"));
    cbxCliente->LookupField = QStringLiteral("NUMCAD");
    cbxCliente->Selected = {QStringLiteral("NOMECAD\t50\tNome"), QStringLiteral("NUMCAD\t9\tNúmero")};
    cbxCliente->DefinirLookupTable(&qryClientes);
    edtCliente->DefinirLinkCombo(cbxCliente);
    // Both controls open the same consultation and registration windows; the casts give the two
    // types a common base for the list.
    for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edtCliente), static_cast<TControleComPesquisa *>(cbxCliente)}) {
        c->MenuLookup = QStringLiteral("CadastroGeralConsulta");
        c->MenuInsert = QStringLiteral("CadastroGeralEdicao");
    }
    linhaCliente->addWidget(cbxCliente, 1);
    p->addLayout(linhaCliente, 1, 1, 1, 3);
    rotulo(p, QStringLiteral("Operação"), 2, 0);
    p->addWidget(edicao(edtOperacao, "edtOperacao", cab, QStringLiteral("OPERACAO")), 2, 1);
    rotulo(p, QStringLiteral("Local"), 2, 2);
    p->addWidget(edicao(edtLocal, "edtLocal", cab, QStringLiteral("LOCAL")), 2, 3);
    rotulo(p, QStringLiteral("Histórico"), 3, 0);
    p->addWidget(edicao(edtObservacao, "edtObservacao", cab, QStringLiteral("OBSERVACAO")), 3, 1, 1, 3);
    edtObservacao->setMinimumWidth(552);
    p->addWidget(grade(grdItens, "grdItens", &dtsItens,
                       {QStringLiteral("NUMREF\t9\tProduto"), QStringLiteral("QTDE\t10\tQuantidade"),
                        QStringLiteral("VALORVENDA\t12\tValor unitário"), QStringLiteral("IPI\t10\tIPI"),
                        QStringLiteral("ValorST\t10\tICMS ST"), QStringLiteral("Desconto\t8\tDesconto"),
                        QStringLiteral("ValorBruto\t12\tValor bruto"), QStringLiteral("COR\t6\tCor"),
                        QStringLiteral("COMPLEMENTO\t30\tComplemento")}),
                 4, 0, 1, 4);
    p->setRowStretch(4, 1);
    // the discount cell is edited in a control of the window's, which sees '%' first
    edtDescontoItem = new QLineEdit(this);
    edtDescontoItem->setObjectName(QStringLiteral("edtDescontoItem"));
    edtDescontoItem->hide();
    // Besides the key, the filter hands over the object that received it, so the handler can work
    // on the cell's editor. The editor stays hidden until the grid uses it for the Desconto
    // column, which refers to it by object name.
    edtDescontoItem->installEventFilter(
        new FiltroDaTeclaPercentual(this, [this](QObject *o, QChar &t) { edtDescontoItemKeyPress(o, t); }));
    grdItens->setControlType({QStringLiteral("Desconto;CustomEdit;edtDescontoItem;F")});
    itmMostrarPosicao = new QAction(QStringLiteral("Mostrar posição"), this);
    itmMostrarPosicao->setObjectName(QStringLiteral("itmMostrarPosicao"));
    itmMostrarPosicao->setCheckable(true);
    grdItens->setContextMenuPolicy(Qt::ActionsContextMenu);
    grdItens->addAction(itmMostrarPosicao);
    connect(itmMostrarPosicao, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::itmMostrarPosicaoClick"), [this] { MostrarPosicao(); }));
    itmOutrasCaracteristicas = new QAction(QStringLiteral("Outras características..."), this);
    itmOutrasCaracteristicas->setObjectName(QStringLiteral("itmOutrasCaracteristicas"));
    grdItens->addAction(itmOutrasCaracteristicas);
    connect(itmOutrasCaracteristicas, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::cbOutrasCaracteristicasDropDown"), [this] { OutrasCaracteristicasDoItem(); }));
    Memoria.addBoolean(QStringLiteral("itmMostrarPosicao.Checked"), [this] { return itmMostrarPosicao->isChecked(); },
                       [this](bool marcado) { itmMostrarPosicao->setChecked(marcado); });
    // the last location a quote was saved with stays with the operator's window settings
    Memoria.addText(QStringLiteral("InfoUser.Local"), [this] { return UltimoLocal; }, [this](const QString &local) { UltimoLocal = local; });
    p->addWidget(grade(grdVendedores, "grdVendedores", &dtsVendedores,
                       {QStringLiteral("Vendedor\t9\tVendedor"), QStringLiteral("Função\t20\tFunção"),
                        QStringLiteral("Participação\t10\tParticipação")}),
                 5, 0, 1, 2);
    grdVendedores->setMaximumHeight(110);
    // the function cell is a lookup over the functions the saved quotes use
    edtFuncao = new TDBEdicaoPesquisa(this);
    edtFuncao->setObjectName(QStringLiteral("edtFuncao"));
    edtFuncao->hide();
    edtFuncao->DefinirDataSource(&dtsVendedores);
    edtFuncao->DefinirDataField(QStringLiteral("Função"));
    edtFuncao->DefinirLookupTable(&qryFuncao);
    edtFuncao->LookupField = QStringLiteral("Função");
    edtFuncao->Selected = {QStringLiteral("Função\t30\tFunção")};
    edtFuncao->CanBeBlank = true;
    MenuOpcoes.PodeAlterar = OperadorPodeAlterarParametros;
    // the table's own name: the statement names it as the database does
    MenuOpcoes.Tabela = QStringLiteral("OrçamentoVnd");
    // Choosing to add a function only raises a flag. The list is read again after the save, when
    // the new function is in the table.
    MenuOpcoes.Ligar({edtFuncao}, [this](TDBEdicaoPesquisa *) { NovaFuncao = true; });
    ppmOpcoesCampo = MenuOpcoes.ppmOpcoesCampo;
    opmNaoPermitirMaisOpcoes = MenuOpcoes.opmNaoPermitirMaisOpcoes;
    opmEditarOpcoes = MenuOpcoes.opmEditarOpcoes;
    grdVendedores->setControlType({QStringLiteral("Função;CustomEdit;edtFuncao;F")});
    // "Profissionais": the sellers' commissions worked out again from the items as they stand;
    // hidden in the standard screen, shown by the screen's customisation
    lblRecalcular = new QPushButton(QStringLiteral("Recalcular comissão"), this);
    lblRecalcular->setObjectName(QStringLiteral("lblRecalcular"));
    lblRecalcular->setFlat(true);
    lblRecalcular->setCursor(Qt::PointingHandCursor);
    lblRecalcular->hide();
    connect(lblRecalcular, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::lblRecalcularClick"), [this] { RecalcularComissoes(); }));
    p->addWidget(lblRecalcular, 6, 3);
    memObservacoes = new TDBMemo(this);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->DefinirDataSource(cab);
    memObservacoes->DefinirDataField(QStringLiteral("OBSERVACOES"));
    memObservacoes->setMaximumHeight(110);
    p->addWidget(memObservacoes, 5, 2, 1, 2);
    rotulo(p, QStringLiteral("Validade:"), 6, 0);
    p->addWidget(edicao(edtValidade, "edtValidade", cab, QStringLiteral("VALIDADE")), 6, 1);
    p->addWidget(caixa(chkGerarRemessa, "chkGerarRemessa", QStringLiteral("Gerar Remessa"), cab, QStringLiteral("GerarRemessa"), "S", "N"),
                 6, 2);
    p->addWidget(sales::LigacaoOrcamentoExterno(this, TabelaEdicao), 6, 3);
    rotulo(p, QStringLiteral("Prazo de entrega"), 7, 0);
    p->addWidget(edicao(edtPrazoEntrega, "edtPrazoEntrega", cab, QStringLiteral("PRAZOENTREGA")), 7, 1);
    rotulo(p, QStringLiteral("Entrega"), 7, 2);
    {
        auto *entrega = new QHBoxLayout;
        entrega->addWidget(edicao(edtEntrega, "edtEntrega", cab, QStringLiteral("Entrega")), 1);
        entrega->addWidget(caixa(chkBaseVencimentos, "chkBaseVencimentos", QStringLiteral("&Base vc."), cab, QStringLiteral("BASEVENC"), "2", "1"));
        chkBaseVencimentos->setToolTip(QStringLiteral("Base dos vencimentos"));
        p->addLayout(entrega, 7, 3);
    }
    lblDataProvavel = rotulo(p, QStringLiteral("Data provável da venda"), 8, 0);
    // The caption is rewritten by TabelaEdicaoAfterScroll according to the type of the quote; the
    // pair stays hidden until something else shows it.
    p->addWidget(edicao(edtDataProvavel, "edtDataProvavel", &dtsORCAM, QStringLiteral("DataProvavel")), 8, 1);
    lblDataProvavel->hide();
    edtDataProvavel->hide();
    lblCriarNovoItem = new QPushButton(QStringLiteral("Criar novo item a partir do selecionado"), this);
    lblCriarNovoItem->setObjectName(QStringLiteral("lblCriarNovoItem"));
    lblCriarNovoItem->setFlat(true);
    lblCriarNovoItem->setCursor(Qt::PointingHandCursor);
    lblCriarNovoItem->setVisible(PersonalizacaoCliente(14));
    connect(lblCriarNovoItem, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::lblCriarNovoItemClick"), [this] { CriarNovoItemAPartirDoSelecionado(); }));
    p->addWidget(lblCriarNovoItem, 8, 2, 1, 2);

    // Complemento: the follow-up row; its panels show only where the installation's screens show them.
    QGridLayout *c = pagina(tbsComplemento, "tbsComplemento", QStringLiteral("Complemento"));
    // These dates belong to the follow-up row, not to the header, and are read-only here. The
    // maintenance page offers the first two of them again, editable, through its own controls.
    int linha = 0;
    for (const auto &[nome, campo, texto] :
         {std::tuple{"edtDataConfirmacao", "DATACONF", "Data de confirmação:"}, std::tuple{"edtDataAprovacao", "DATAPROV", "Data de aprovação:"},
          std::tuple{"edtDataFechamento", "DATAFIM", "Data de fechamento"}}) {
        rotulo(c, QString::fromUtf8(texto), linha, 0);
        TDBEdicao *e = nullptr;
        c->addWidget(edicao(e, nome, &dtsORCAM, QString::fromUtf8(campo)), linha++, 1);
        e->setReadOnly(true);
    }
    ConstruirComplemento(c, linha);
    // shown only where the installation's screen shows it
    c->addWidget(caixa(dbxEntregaFutura, "dbxEntregaFutura", QStringLiteral("Entrega Futura"), &dtsORCAM, QStringLiteral("EntregaFutura"), "S", "N"),
                 linha++, 0, 1, 2);
    dbxEntregaFutura->hide();
    c->setRowStretch(linha, 1);

    // Financeiro
    QGridLayout *f = pagina(tbsFinanceiro, "tbsFinanceiro", QStringLiteral("Financeiro"));
    linha = 0;
    // Lays out two label and field pairs per row. A call with column 0 leaves linha where it is
    // and the call with column 2 moves on: "Valor bruto" and "Valor a receber" both land on row 0,
    // and the next pair starts on row 1. A left field without a partner needs its own step to the
    // next row, as after CODFIS.
    auto valor = [&](TDBEdicao *&e, const char *nome, const char *campo, const QString &texto, int coluna) {
        rotulo(f, texto, linha, coluna);
        f->addWidget(edicao(e, nome, cab, QString::fromUtf8(campo)), linha, coluna + 1);
        if (coluna > 0)
            ++linha;
    };
    valor(edtTotItens, "edtTotItens", "TOTITENS", QStringLiteral("Valor bruto:"), 0);
    valor(edtValorLcto, "edtValorLcto", "VALORLCTO", QStringLiteral("Valor a receber"), 2);
    edtTotItens->setReadOnly(true);
    edtValorLcto->setReadOnly(true);
    valor(edtValor, "edtValor", "VALOR", QStringLiteral("1ª parcela"), 0);
    valor(edtDataVenc, "edtDataVenc", "DATAVENC", QStringLiteral("Vencimento"), 2);
    f->addWidget(caixa(chkAVista, "chkAVista", QStringLiteral("À &vista"), cab, QStringLiteral("SITPGTO"), "Q", "P"), linha++, 1);
    valor(edtFrete, "edtFrete", "FRETE", QStringLiteral("Frete"), 0);
    valor(edtSeguro, "edtSeguro", "SEGURO", QStringLiteral("Seguro"), 2);
    valor(edtDespesas, "edtDespesas", "DESPESAS", QStringLiteral("Outros:"), 0);
    valor(edtDesconto, "edtDesconto", "DESCONTO", QStringLiteral("Desconto"), 2);
    valor(edtAbatimento, "edtAbatimento", "ABATIMENTO", QStringLiteral("Abatimento"), 0);
    lblPercAbatimento = new QLabel(QStringLiteral("0,00%"), this);
    lblPercAbatimento->setObjectName(QStringLiteral("lblPercAbatimento"));
    f->addWidget(lblPercAbatimento, linha++, 2);
    lblPercentualDesconto = new QLabel(this);
    lblPercentualDesconto->setObjectName(QStringLiteral("lblPercentualDesconto"));
    // The row is counted back to the discount's: that one is on row 4, the rebate and its
    // percentage on row 5, and linha is 6 by now, so linha - 2 gives 4.
    f->addWidget(lblPercentualDesconto, linha - 2, 4);
    // The filter has two jobs: it offers each typed key to the first handler and calls the second
    // when the field is left. The discount and the rebate have their own pairs of handlers.
    edtDesconto->installEventFilter(new FiltroDaTeclaPercentual(
        this, [this](QObject *o, QChar &t) { edtDescontosKeyPress(o, t); }, [this](QObject *) { edtDescontosExit(); }));
    edtAbatimento->installEventFilter(new FiltroDaTeclaPercentual(
        this, [this](QObject *, QChar &t) { edtAbatimentosKeyPress(t); }, [this](QObject *) { edtAbatimentosExit(); }));
    valor(edtICMSSTINC, "edtICMSSTINC", "ICMSSTINC", QStringLiteral("ICMS ST"), 0);
    valor(edtIPIDESPINC, "edtIPIDESPINC", "IPIDESPINC", QStringLiteral("IPI despesas:"), 2);
    valor(edtCODFIS, "edtCODFIS", "CODFIS", QStringLiteral("CFOP"), 0);
    ++linha;
    f->addWidget(grade(grdParcelas, "grdParcelas", &dtsParcelas,
                       {QStringLiteral("DATAVENC\t12\tVencimento"), QStringLiteral("VALOR\t12\tValor"),
                        QStringLiteral("CODDOC\t6\tDocumento"), QStringLiteral("DescDoc\t20\tDescrição"),
                        QStringLiteral("NUMDOC\t9\tNúmero"), QStringLiteral("banco\t15\tBanco origem"),
                        QStringLiteral("Conta\t8\tConta prevista"), QStringLiteral("Nomebanco\t20\tNome conta")}),
                 linha++, 0, 1, 4);
    // linha has already moved past the grid, so linha - 1 is the grid's own row, the one that
    // takes the spare height.
    f->setRowStretch(linha - 1, 1);
    rotulo(f, QStringLiteral("Créditos utilizados"), linha++, 0);
    f->addWidget(grade(grdCreditos, "grdCreditos", &dtsCreditos_,
                       // the credits come from the customer's credits dialog, not typed
                       {QStringLiteral("NUMINT\t9\tInterno\tT"), QStringLiteral("Valor\t12\tValor\tT")}),
                 linha++, 0, 1, 4);
    {
        // left: the focus goes somewhere outside the grid and its cell editors
        grdCreditos->installEventFilter(new FiltroDaTeclaPercentual(this, {}, [this](QObject *) {
            // Moving between the cells of the grid, or into a cell's editor, is not leaving it. No
            // focused widget at all, as when the application loses the focus, does count as
            // leaving.
            QWidget *foco = QApplication::focusWidget();
            if (!foco || (foco != grdCreditos && !grdCreditos->isAncestorOf(foco)))
                ExecutarProtegido(this, QStringLiteral("TEdicaoOrcamento::grdCreditosExit"), [this] { grdCreditosExit(); });
        }));
    }

    // Entrega
    QGridLayout *e = pagina(tbsEntrega, "tbsEntrega", QStringLiteral("Entrega"));
    linha = 0;
    rotulo(e, QStringLiteral("Transportadora"), linha, 0);
    e->addWidget(edicao(edtTransportadora, "edtTransportadora", cab, QStringLiteral("Transportadora")), linha++, 1);
    // Builds the eight address rows for one suffix: "END" with "ENT" binds ENDENT, with "COB" it
    // binds ENDCOB. It counts on with the shared linha, so the caller sets the starting row
    // beforehand and goes on from where this stops. The city is the exception, a lookup kept in a
    // member because its list depends on the state.
    auto endereco = [&](QGridLayout *g, const char *sufixo) {
        for (const auto &[campo, texto] : {std::pair{"END", "Endereço"}, std::pair{"NUM", "Número"}, std::pair{"COMP", "Complemento"},
                                           std::pair{"BAIRRO", "Bairro"}, std::pair{"CIDADE", "Cidade"}, std::pair{"ESTADO", "Estado"},
                                           std::pair{"CEP", "CEP"}, std::pair{"FONE", "Telefone"}}) {
            const QString nome = QString::fromLatin1(campo) + QString::fromLatin1(sufixo);
            rotulo(g, QString::fromUtf8(texto), linha, 0);
            if (std::string_view(campo) == "CIDADE") {
                // the city lookups list the cities of the delivery state
                auto *cidade = new TDBEdicaoPesquisa(this);
                cidade->setObjectName(std::string_view(sufixo) == "ENT" ? QStringLiteral("edtCidadeent") : QStringLiteral("edtCidadecob"));
                cidade->DefinirDataSource(cab);
                cidade->DefinirDataField(nome);
                (std::string_view(sufixo) == "ENT" ? edtCidadeent : edtCidadecob) = cidade;
                g->addWidget(cidade, linha++, 1, 1, 3);
                continue;
            }
            TDBEdicao *x = nullptr;
            // The temporary text behind c_str() lives until the whole statement ends, long enough
            // for the control to take its name; kept in a pointer for later use it would dangle.
            g->addWidget(edicao(x, ("edt" + nome.toStdString()).c_str(), cab, nome), linha++, 1, 1, 3);
        }
    };
    endereco(e, "ENT");
    lblBuscarEndereco = new QPushButton(QStringLiteral("Buscar endereço de entrega do cadastro do cliente"), this);
    lblBuscarEndereco->setObjectName(QStringLiteral("lblBuscarEndereco"));
    lblBuscarEndereco->setFlat(true);
    lblBuscarEndereco->setCursor(Qt::PointingHandCursor);
    connect(lblBuscarEndereco, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::lblBuscarEnderecoClick"), [this] { lblBuscarEnderecoClick(); }));
    e->addWidget(lblBuscarEndereco, linha++, 1, 1, 3);
    chkSalvarEnderecoEntrega = new QCheckBox(QStringLiteral("Salvar o endereço de entrega no cadastro do cliente"), this);
    chkSalvarEnderecoEntrega->setObjectName(QStringLiteral("chkSalvarEnderecoEntrega"));
    e->addWidget(chkSalvarEnderecoEntrega, linha++, 1, 1, 3);
    chkSalvarEndereco = new QCheckBox(QStringLiteral("Salvar o endereço no cadastro do cliente"), this);
    chkSalvarEndereco->setObjectName(QStringLiteral("chkSalvarEndereco"));
    e->addWidget(chkSalvarEndereco, linha++, 1, 1, 3);
    rotulo(e, QStringLiteral("Observações para entrega"), linha, 0);
    memObservacaoEntrega = new TDBMemo(this);
    memObservacaoEntrega->setObjectName(QStringLiteral("memObservacaoEntrega"));
    memObservacaoEntrega->DefinirDataSource(cab);
    memObservacaoEntrega->DefinirDataField(QStringLiteral("ObservacaoEntrega"));
    e->addWidget(memObservacaoEntrega, linha++, 1, 1, 3);

    // Cobrança
    QGridLayout *b = pagina(tbsCobranca, "tbsCobranca", QStringLiteral("Cobrança"));
    linha = 0;
    endereco(b, "COB");
    rotulo(b, QStringLiteral("Responsável para cobrança"), linha, 0);
    b->addWidget(edicao(edtResponsavel, "edtResponsavel", cab, QStringLiteral("RESPONSAVEL")), linha++, 1);
    rotulo(b, QStringLiteral("Limite de crédito disponível"), linha, 0);
    edtLimCredit = new QLineEdit(this);
    edtLimCredit->setObjectName(QStringLiteral("edtLimCredit"));
    edtLimCredit->setReadOnly(true);
    b->addWidget(edtLimCredit, linha++, 1);
    rotulo(b, QStringLiteral("Documentos em atraso"), linha++, 0);
    // Only prepared here. AtualizarCobranca gives the query its customer and opens it.
    qryValoresPendentes.setConnection(&ModuloDados->Empresa);
    qryValoresPendentes.setLockType(db::LockType::ReadOnly);
    qryValoresPendentes.setSql(QStringLiteral("SELECT * FROM dbo.ValoresPendentesCliente( :CLIENTE )"));
    // in reais, as the credit left and the financial position beside them
    qryValoresPendentes.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("VALOR")))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
    });
    b->addWidget(grade(grdValoresPendentes, "grdValoresPendentes", &dtsValoresPendentes,
                       {QStringLiteral("NUMINT\t9\tN° Interno"), QStringLiteral("CODDOC\t6\tDocumento"),
                        QStringLiteral("NUMDOC\t9\tNúmero"), QStringLiteral("SERDOC\t4\tSérie"), QStringLiteral("VALOR\t12\tValor")}),
                 linha++, 0, 1, 4);
    grdValoresPendentes->setShowFooter(true);
    b->setRowStretch(linha - 1, 1);
    // "Posição financeira": read only, over the database's view of the party's sales and delays
    PosicaoFinanceira.setConnection(&ModuloDados->Empresa);
    PosicaoFinanceira.setLockType(db::LockType::ReadOnly);
    PosicaoFinanceira.setSql(QStringLiteral("SELECT * FROM POSICAOFINANCEIRACliente WHERE Cliente=:Cliente"));
    PosicaoFinanceira.afterOpen.set([](db::Dataset &d) {
        for (const char *campo : {"Valor Primeira Venda", "Valor última Venda", "Maior Venda", "Valor Vendas a vista",
                                  "Valor Vendas a prazo", "Maior atraso"})
            if (db::Field *f = d.findField(QString::fromUtf8(campo)))
                f->setDisplayFormat(QStringLiteral("#,##0.00;(#,##0.00)"));
    });
    auto *gbxPosicao = new QGroupBox(QStringLiteral("Posição financeira"), this);
    gbxPosicao->setObjectName(QStringLiteral("gbxPosicaoFinanceira"));
    auto *g = new QGridLayout(gbxPosicao);
    int l = 0;
    // One row per fact: a date or count with, beside it, the amount that goes with it. The number
    // of delays has no amount, so its empty field name skips the second control.
    for (const auto &[texto, nome, campo, nomeValor, campoValor] :
         {std::tuple{"Primeira Venda", "edtPrimeiraVenda", "Primeira Venda", "edtValorPrimeiraVenda", "Valor Primeira Venda"},
          std::tuple{"Última Venda", "edtUltimaVenda", "Última Venda", "edtValorUltimaVenda", "Valor última Venda"},
          std::tuple{"Maior Venda", "edtDataMaiorVenda", "Data maior Venda", "edtMaiorVenda", "Maior Venda"},
          std::tuple{"Vendas a vista", "edtVendasAVista", "Vendas a vista", "edtValorVendasAVista", "Valor Vendas a vista"},
          std::tuple{"Vendas a prazo", "edtVendasAPrazo", "Vendas a prazo", "edtValorVendasAPrazo", "Valor Vendas a prazo"},
          std::tuple{"Nº de atrasos", "edtAtrasos", "Atrasos", "", ""},
          std::tuple{"Maior atraso", "edtDataMaiorAtraso", "Data maior atraso", "edtMaiorAtraso", "Maior atraso"}}) {
        rotulo(g, QString::fromUtf8(texto), l, 0);
        TDBEdicao *x = nullptr;
        g->addWidget(edicao(x, nome, &dtsPosicaoFinanceira, QString::fromUtf8(campo)), l, 1);
        x->setReadOnly(true);
        if (*campoValor) {
            g->addWidget(edicao(x, nomeValor, &dtsPosicaoFinanceira, QString::fromUtf8(campoValor)), l, 2);
            x->setReadOnly(true);
        }
        ++l;
    }
    rotulo(g, QStringLiteral("Dias do maior atraso"), l, 0);
    TDBEdicao *dias = nullptr;
    g->addWidget(edicao(dias, "edtDiasMaiorAtraso", &dtsPosicaoFinanceira, QStringLiteral("Dias do maior atraso")), l, 1);
    dias->setReadOnly(true);
    // The group stands beside everything laid out so far and spans those rows. It therefore has to
    // be added after them and before linha moves on to the credits, which take the full width
    // below.
    b->addWidget(gbxPosicao, 0, 4, linha, 1, Qt::AlignTop);
    rotulo(b, QStringLiteral("Créditos referentes a orçamentos anteriores"), linha++, 0);
    b->addWidget(grade(dbgCreditos, "dbgCreditos", &dtsCreditosAnteriores,
                       {QStringLiteral("Valor\t12\tValor\tT"), QStringLiteral("Data\t10\tData\tT"), QStringLiteral("Saldo\t12\tSaldo\tT"),
                        QStringLiteral("Historico\t30\tHistórico\tT"), QStringLiteral("Interno\t9\tInterno\tT")}),
                 linha++, 0, 1, 5);

    // Manutenção
    QGridLayout *m = pagina(tbsManutencao, "tbsManutencao", QStringLiteral("Manutenção"));
    linha = 0;
    // The list holds the addresses of the member pointers, so that one loop both creates each
    // control and stores it where the rest of the class finds it.
    for (const auto &[alvo, nome, fonte, campo, texto] :
         {std::tuple{&edtSITORC, "edtSITORC", cab, "SITORC", "Situação"}, std::tuple{&edtSITIMP, "edtSITIMP", cab, "SITIMP", "Impressão"},
          std::tuple{&edtDATACONF, "edtDATACONF", &dtsORCAM, "DATACONF", "Data de confirmação:"},
          std::tuple{&edtDATAPROV, "edtDATAPROV", &dtsORCAM, "DATAPROV", "Data de aprovação:"},
          std::tuple{&edtCRM, "edtCRM", &dtsORCAM, "CRM", "CRM vinculado:"},
          std::tuple{&edtOrcamentoVinculado, "edtOrcamentoVinculado", cab, "OrcamentoVinculado", "Orçamento vinculado"}}) {
        rotulo(m, QString::fromUtf8(texto), linha, 0);
        m->addWidget(edicao(*alvo, nome, fonte, QString::fromUtf8(campo)), linha++, 1);
    }
    m->setRowStretch(linha, 1);

    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), pnlBotoes);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprimir orçamento..."));
    btnImprimir->hide();
    btnAviso = new QPushButton(pnlInferior);
    btnAviso->setObjectName(QStringLiteral("btnVerificarPrecos"));
    btnAviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    btnAviso->hide();
    // The button appears when VerificarOrcamentoAntigo finds the quote too old; until then it
    // stays hidden.
    connect(btnAviso, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::btnVerificarPrecosClick"), [this] { btnVerificarPrecosClick(); }));
    resize(860, 600);
}

// The one rule for what an item is worth. ItemAntesDeAlterar, ItemAlterado and
// RecalcularTotaisDosItens all go through it, so keeping the total by difference and summing it
// afresh cannot drift apart through different formulas.
double TEdicaoOrcamento::ValorDoItem(double qtde, double valorVenda, double ipi, double valorST)
{
    return ValorTotalDoItem(qtde, valorVenda, ipi, valorST);
}

// Remembers the location and customer for which the fiscal data was read. CalcularImpostosDoItem
// compares them with the header and calls this again when either has changed, which saves reading
// the data for each item. With no quote open both are null.
void TEdicaoOrcamento::PrepararContextoFiscal()
{
    const bool aberto = TabelaEdicao.isActive() && !TabelaEdicao.isEmpty();
    localDoContexto_ = aberto ? TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value() : QVariant();
    clienteDoContexto_ = aberto ? TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value() : QVariant();
    contextoFiscal_ = LerContextoFiscalDaVenda(localDoContexto_, clienteDoContexto_);
}

// Runs while a value is being validated, so throwing here keeps the refused discount out of the
// item. It stays silent while the reactions are off or the prices are being recalculated, when the
// values come from the program and may be inconsistent for a moment.
void TEdicaoOrcamento::VerificarDescontoDoItem()
{
    if (!agregadosLigados_ || RecalculandoPrecos)
        return;
    const double bruto = NumeroDe(qryItens, "ValorBruto"), desconto = NumeroDe(qryItens, "Desconto");
    const QVariant produto = qryItens.fieldByName(QStringLiteral("NUMREF")).value();
    // the product, the seller on its group, the group and the company, only for a discount given
    std::optional<double> maximo;
    // The limit costs a query, so it is read only for a discount above zero that does not exceed
    // the gross price by more than the tolerance. With gross 100, a discount of 10 reads it; one
    // of 0 does not. Otherwise maximo stays empty and RecusaDoDescontoDoItem decides without a
    // limit.
    if (ValorPositivo(desconto) && desconto - bruto <= ToleranciaValor)
        maximo = LerDescontoMaximo(ModuloDados->Empresa, produto, ModuloDados->ObterNomeOperador()).DescontoMaximo();
    const QString recusa = RecusaDoDescontoDoItem(bruto, desconto, maximo, produto.toLongLong());
    if (!recusa.isEmpty())
        throw EErro(recusa);
}

// Asks the database for the price of the current item as the quote stands: product, operation,
// customer, quantity, location and the server's date. It only returns the price; writing it is
// left to the caller.
double TEdicaoOrcamento::ObterPrecoAtual()
{
    const QVariant numref = qryItens.fieldByName(QStringLiteral("NUMREF")).value();
    // The day comes from the server, not from the workstation clock. An empty QTime with a valid
    // date gives midnight, so the procedure receives the plain day.
    const QVariant data = QDateTime(ModuloDados->ObterDataServidor(), QTime());
    const QVariant operacao = TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).value();
    const QVariant cliente = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    const QVariant qtde = qryItens.fieldByName(QStringLiteral("QTDE")).value();
    const QVariant local = TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value();
    // wholesale prices and a quote with characteristics go by the item's colour and its
    // characteristic columns
    const bool atacado = TabelaEdicao.fieldByName(QStringLiteral("Tipo")).asString().trimmed() == u"A";
    // The plain procedure serves when neither condition holds. Otherwise colour and
    // characteristics go along, and the quote's type chooses between the wholesale procedure and
    // the common one.
    if (!atacado && !TemCaracteristicas)
        return ChamarProcedimentoDePreco(ModuloDados->Empresa, QStringLiteral("BuscarPrecoVenda"),
                                         {{"Numref", numref}, {"Data", data}, {"Operacao", operacao}, {"Cliente", cliente},
                                          {"Qtde", qtde}, {"Local", local}},
                                         QStringLiteral("Preco"));
    return ChamarProcedimentoDePreco(ModuloDados->Empresa,
                                     atacado ? QStringLiteral("BuscarPrecoVendaComCaracteristicaAtacado")
                                             : QStringLiteral("BuscarPrecoVendaComCaracteristica"),
                                     {{"Numref", numref}, {"Data", data}, {"Operacao", operacao}, {"Cliente", cliente},
                                      {"Qtde", qtde}, {"Local", local}, {"COR", qryItens.fieldByName(QStringLiteral("COR")).value()}},
                                     QStringLiteral("Preco"), CaracteristicasDoItem());
}

// Finds how much of the commission is lost because of the quote's discount. The discount is turned
// into a fraction of VALORLCTO, and the bands of the seller's own table are collected for
// ReducaoDeComissao to choose from. A seller without a table gives an empty list.
double TEdicaoOrcamento::ObterReducaoDeComissao(const QVariant &vendedor)
{
    const double fracao = FracaoDeDesconto(NumeroDe(TabelaEdicao, "DESCONTO"), NumeroDe(TabelaEdicao, "VALORLCTO"));
    db::Dataset faixas(QStringLiteral("qryDescTab"));
    faixas.setConnection(&ModuloDados->Empresa);
    faixas.setLockType(db::LockType::ReadOnly);
    faixas.setSql(QStringLiteral("select DESCTAB.DESCONTO, DESCTAB.DESCOMIS from VENDEDOR inner join DESCTAB on "
                                 "VENDEDOR.FAIXA = DESCTAB.CODIGO where VENDEDOR.NUMCAD = :VENDEDOR"));
    faixas.paramByName(QStringLiteral("VENDEDOR")).setValue(vendedor);
    faixas.open();
    std::vector<FaixaDeDesconto> lidas;
    for (; !faixas.eof(); faixas.next())
        lidas.push_back({faixas.field(0).asFloat(), faixas.field(1).asFloat()});
    return ReducaoDeComissao(fracao, std::move(lidas));
}

// The rate depends on the product's commission table and on the seller's function in this quote.
// No row for the pair means no commission: a product whose table has a line for "Vendedor" alone
// gives 0 to a seller with another function.
double TEdicaoOrcamento::CalcularComissaoDoItem(const QVariant &vendedor, const QVariant &numref, const QString &funcao,
                                                double base)
{
    db::Dataset tabela(QStringLiteral("qryTabcomis"));
    tabela.setConnection(&ModuloDados->Empresa);
    tabela.setLockType(db::LockType::ReadOnly);
    tabela.setSql(QStringLiteral("select TB.FORMULA, TB.COMISSAO from REF inner join TABCOMIS TB on REF.TABCOMIS = TB.CODIGO "
                                 "where REF.NUMREF = :NUMREF and TB.FUNCAO = :FUNCAO"));
    tabela.paramByName(QStringLiteral("NUMREF")).setValue(numref);
    tabela.paramByName(QStringLiteral("FUNCAO")).setValue(funcao);
    tabela.open();
    if (tabela.isEmpty())
        return 0;
    // Read by position in the order of the select, formula first and rate second.
    const LinhaTabelaComissao linha{tabela.field(0).asString(), tabela.field(1).asFloat()};
    // the band is read only where the formula takes it off
    return ComissaoDoItem(linha, linha.FORMULA.trimmed() == u"000" ? ObterReducaoDeComissao(vendedor) : 0, base);
}

// Works out each seller's commission as the sum over all the items and writes it on the seller's
// row. Rows still being edited are posted first, so the sums include what was just typed and
// moving through the datasets cannot disturb an edit in progress.
void TEdicaoOrcamento::RecalcularComissoes()
{
    if (!qryVendedores.isActive() || !qryItens.isActive())
        return;
    if (qryItens.isEditing())
        qryItens.post();
    if (qryVendedores.isEditing())
        qryVendedores.post();
    // The positions are taken after the posts above and before the walks, which leave both
    // datasets at their end.
    const db::Bookmark vendedor = qryVendedores.bookmark(), item = qryItens.bookmark();
    qryVendedores.disableControls();
    qryItens.disableControls();
    // Shared by the normal path and the failure path. The rows are restored before the controls
    // are enabled, so the grids show the operator's rows again without the moves in between;
    // skipping this on an exception would leave both grids frozen.
    const auto restaurar = [&] {
        if (qryItens.bookmarkValid(item))
            qryItens.gotoBookmark(item);
        if (qryVendedores.bookmarkValid(vendedor))
            qryVendedores.gotoBookmark(vendedor);
        qryItens.enableControls();
        qryVendedores.enableControls();
    };
    try {
        for (qryVendedores.first(); !qryVendedores.eof(); qryVendedores.next()) {
            const QVariant numero = qryVendedores.fieldByName(QStringLiteral("Vendedor")).value();
            const QString funcao = qryVendedores.fieldByName(QStringLiteral("Função")).asString();
            double total = 0;
            // The items are walked again for each seller, because the function, and with it the
            // rate, may differ. The base is price times quantity, without the taxes: 3 units at 20
            // give 60.
            for (qryItens.first(); !qryItens.eof(); qryItens.next())
                total += CalcularComissaoDoItem(numero, qryItens.fieldByName(QStringLiteral("NUMREF")).value(), funcao,
                                                NumeroDe(qryItens, "VALORVENDA") * NumeroDe(qryItens, "QTDE"));
            qryVendedores.edit();
            qryVendedores.fieldByName(QStringLiteral("Comissão")).setValue(total);
            qryVendedores.post();
        }
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}

// Recomputes the current item's taxes and needs the item to be in edit, since it writes into it.
// It does not touch the totals: in the PrecoDoItem reaction ItemAlterado follows it and takes the
// new IPI and ValorST into account.
void TEdicaoOrcamento::CalcularImpostosDoItem()
{
    if (!qryItens.isActive() || !qryItens.isEditing())
        return;
    // the states of a quote whose place or customer changed since they were read
    if (TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value() != localDoContexto_ ||
        TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value() != clienteDoContexto_)
        PrepararContextoFiscal();
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    // Everything is calculated before the first field is written, so a failure in the queries
    // leaves the item's tax fields as they were.
    const ImpostosDoItemDaVenda r = CalcularImpostosDoItemDaVenda(consultas, contextoFiscal_, ItemDaVendaDoRegistro(qryItens));
    // With the reactions on, each write below could run a handler on an item with some taxes new
    // and others old. They are held off until the method returns.
    const TValorTemporario<bool> desligado(agregadosLigados_, false);
    // IPI and ValorST are written only when the result says so, which leaves the present value in
    // place otherwise. ICMS and the two bases are written each time.
    if (r.EscreveIPI)
        qryItens.fieldByName(QStringLiteral("IPI")).setValue(r.IPI);
    if (r.Impostos.EscreveST)
        qryItens.fieldByName(QStringLiteral("ValorST")).setValue(r.Impostos.ValorST);
    qryItens.fieldByName(QStringLiteral("ICMS")).setValue(r.Impostos.ICMS);
    qryItens.fieldByName(QStringLiteral("BaseICMS")).setValue(r.Impostos.BaseICMS);
    qryItens.fieldByName(QStringLiteral("BaseICMSST")).setValue(r.Impostos.BaseICMSST);
}

// Writing needs the header in edit, so this starts the edit where necessary and leaves it on. A
// change in an item thereby makes the header part of what there is to save.
void TEdicaoOrcamento::DefinirValor(const QString &campo, const QVariant &valor)
{
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    TabelaEdicao.fieldByName(campo).setValue(valor);
}

// Derives the amount to receive from the header: item total plus freight, insurance, other
// charges, IPI and ICMS ST on them, less discount, credits and rebate. Items 1000, freight 50,
// discount 100, rebate 20 and insurance 10 give 940. When the amount really changes,
// ValorLctoAlterado brings the instalments along.
void TEdicaoOrcamento::RecalcularValorLcto()
{
    db::Dataset &t = TabelaEdicao;
    // a new quote of a customer with an agreement takes the agreement's discount
    if (t.state() == db::DatasetState::Insert && qryConvenio.isActive() && !qryConvenio.isEmpty() &&
        !t.fieldByName(QStringLiteral("TOTITENS")).isNull()) {
        // The agreement gives a percentage of the item total: 5 on items of 800 writes a discount
        // of 40. The reactions are off because the discount enters the sum just below, and its own
        // handler could call this method again. A quote already stored keeps its discount, since
        // the state has to be Insert.
        const TValorTemporario<bool> desligado(agregadosLigados_, false);
        DefinirValor(QStringLiteral("DESCONTO"),
                     Arredondar(qryConvenio.fieldByName(QStringLiteral("Desconto")).asFloat() * NumeroDe(t, "TOTITENS") * 0.01));
    }
    const double total = NumeroDe(t, "TOTITENS") + NumeroDe(t, "FRETE") - NumeroDe(t, "DESCONTO") - NumeroDe(t, "ValorCredito") -
                         NumeroDe(t, "ABATIMENTO") + NumeroDe(t, "SEGURO") + NumeroDe(t, "DESPESAS") + NumeroDe(t, "IPIDESPINC") +
                         NumeroDe(t, "ICMSSTDespesasInclusas");
    // The old amount must be read before it is overwritten; the comparison below depends on it.
    const double antes = NumeroDe(t, "VALORLCTO");
    {
        // The block ends before the test that follows. Inside it the flag is false, so with a
        // wider block the instalments would never be told of a change.
        const TValorTemporario<bool> desligado(agregadosLigados_, false);
        DefinirValor(QStringLiteral("VALORLCTO"), Arredondar(total));
    }
    // the instalments follow the amount to receive
    if (agregadosLigados_ && std::abs(antes - Arredondar(total)) > kToleranciaDeValor)
        ValorLctoAlterado();
}

// Sums the items from scratch, unlike ItemAlterado, which adjusts by difference. The walk changes
// the current row, so it is refused while an item is being edited. With no items left both totals
// become 0.
void TEdicaoOrcamento::RecalcularTotaisDosItens()
{
    if (!qryItens.isActive() || qryItens.isEditing())
        return;
    double total = 0, quantidade = 0;
    qryItens.disableControls();
    // The walk ends after the last item; the mark brings the grid back to the row it showed. It is
    // tested first because the row may no longer exist, for instance after a deletion.
    const db::Bookmark marca = qryItens.bookmark();
    try {
        for (qryItens.first(); !qryItens.eof(); qryItens.next()) {
            total += ValorDoItem(NumeroDe(qryItens, "QTDE"), NumeroDe(qryItens, "VALORVENDA"), NumeroDe(qryItens, "IPI"),
                                 NumeroDe(qryItens, "ValorST"));
            quantidade += NumeroDe(qryItens, "QTDE");
        }
        if (qryItens.bookmarkValid(marca))
            qryItens.gotoBookmark(marca);
    } catch (...) {
        qryItens.enableControls();
        throw;
    }
    qryItens.enableControls();
    {
        // Both totals are written silently and the amount to receive is then recalculated once,
        // instead of once per field.
        const TValorTemporario<bool> desligado(agregadosLigados_, false);
        DefinirValor(QStringLiteral("TOTITENS"), Arredondar(total));
        DefinirValor(QStringLiteral("QuantidadeTotal"), quantidade);
    }
    RecalcularValorLcto();
}

// Remembers the header totals and the item's own share in them, for ItemAlterado to subtract and
// afterCancel to restore. It has to run before the item changes and once per change: a second call
// in the middle would take half-changed values as the starting point.
void TEdicaoOrcamento::ItemAntesDeAlterar(bool novo)
{
    // The header keeps its totals by difference: what the item was worth when it began to change.
    itemEmAlteracao_ = true;
    totalAntes_ = TabelaEdicao.isActive() ? NumeroDe(TabelaEdicao, "TOTITENS") : 0;
    qtdeAntes_ = TabelaEdicao.isActive() ? NumeroDe(TabelaEdicao, "QuantidadeTotal") : 0;
    // An item being inserted, or an empty dataset, adds nothing to the totals yet, so its share is
    // 0 whatever the caller said. Without this, a value just typed would be subtracted though it
    // was never in the total.
    novo = novo || qryItens.state() == db::DatasetState::Insert || qryItens.isEmpty();
    valorDoItemAntes_ = novo ? 0
                             : ValorDoItem(NumeroDe(qryItens, "QTDE"), NumeroDe(qryItens, "VALORVENDA"), NumeroDe(qryItens, "IPI"),
                                           NumeroDe(qryItens, "ValorST"));
    qtdeItemAntes_ = novo ? 0 : NumeroDe(qryItens, "QTDE");
}

// Replaces the old share of the item by the new one. With a total of 500, an item that was worth
// 100 and is now worth 130 gives 530; 10 units in all with the item going from 2 to 3 give 11.
// Starting from the remembered values rather than from the current total makes repeated calls
// harmless: a further change to 120 gives 520.
void TEdicaoOrcamento::ItemAlterado()
{
    // Covers a change that arrives without beforeEdit or beforeInsert having run. The item's
    // present value then becomes the starting point.
    if (!itemEmAlteracao_)
        ItemAntesDeAlterar(false);
    const double agora = ValorDoItem(NumeroDe(qryItens, "QTDE"), NumeroDe(qryItens, "VALORVENDA"), NumeroDe(qryItens, "IPI"),
                                     NumeroDe(qryItens, "ValorST"));
    {
        const TValorTemporario<bool> desligado(agregadosLigados_, false);
        DefinirValor(QStringLiteral("TOTITENS"), Arredondar(totalAntes_ - valorDoItemAntes_ + agora));
        DefinirValor(QStringLiteral("QuantidadeTotal"), qtdeAntes_ - qtdeItemAntes_ + NumeroDe(qryItens, "QTDE"));
    }
    RecalcularValorLcto();
}

// Entry point of the field handlers put on by ReabilitarAgregados. With the reactions off, or the
// header closed, it does nothing; that is how code writing several fields in a row avoids a chain
// of recalculations. Within a case the order counts, since the later call uses what the earlier
// one wrote.
void TEdicaoOrcamento::ReagirAoCampo(ReacaoOrcamento reacao, db::Field &campo)
{
    if (!agregadosLigados_ || !TabelaEdicao.isActive())
        return;
    switch (reacao) {
    case ReacaoOrcamento::TotalDoItem:
        ItemAlterado();
        break;
    case ReacaoOrcamento::Quantidade:
        // The quantity may bring other values of the item with it, so the totals are updated after
        // that.
        QuantidadeDoItemAlterada();
        ItemAlterado();
        break;
    case ReacaoOrcamento::Produto:
        ProdutoDoItemAlterado();
        break;
    case ReacaoOrcamento::DescontoEspecial:
        AplicarDescontoEspecial();
        break;
    case ReacaoOrcamento::Cor:
        CorDoItemAlterada();
        break;
    case ReacaoOrcamento::BrutoDoItem:
        if (!RecalculandoPrecos && qryItens.isEditing()) {
            // the net price is the program's, even where the operator may not type prices
            db::Field &venda = qryItens.fieldByName(QStringLiteral("VALORVENDA"));
            // The previous state is remembered, not assumed, and put back on both paths. An
            // operator barred from typing prices would otherwise be able to do so after the first
            // change of a gross price.
            const bool soLeitura = venda.readOnly();
            venda.setReadOnly(false);
            try {
                // Gross 100 with a discount of 15 gives a net price of 85. The reactions stay on
                // here on purpose: this write is what lets the handler of the net price update
                // taxes and totals.
                venda.setValue(NumeroDe(qryItens, "ValorBruto") - NumeroDe(qryItens, "Desconto"));
            } catch (...) {
                venda.setReadOnly(soLeitura);
                throw;
            }
            venda.setReadOnly(soLeitura);
        }
        break;
    case ReacaoOrcamento::PrecoDoItem:
        // Taxes first, because the item's worth includes IPI and ST; the totals would otherwise be
        // built on the taxes of the old price.
        CalcularImpostosDoItem();
        ItemAlterado();
        MostrarPosicao();
        break;
    case ReacaoOrcamento::TotalDoOrcamento:
        RecalcularValorLcto();
        break;
    case ReacaoOrcamento::Abatimento:
        RecalcularValorLcto();
        // Called for the percentage label, which shows the rebate against the item total and would
        // otherwise wait for the next move between rows.
        TabelaEdicaoAfterScroll();
        break;
    case ReacaoOrcamento::Tipo:
        // A notice and not a refusal: the type stays as chosen. An empty type and N pass in
        // silence.
        if (!campo.isNull() && campo.asString() != u"N")
            MensagemAdvertencia(QStringLiteral(
                "O tipo padrão dos orçamentos é o 'Normal'. Favor conferir se o tipo selecionado está correto."));
        break;
    case ReacaoOrcamento::Cliente:
        TabelaEdicaoCLIENTEChange();
        break;
    case ReacaoOrcamento::Responsavel:
        AtualizarResponsavel(false);
        break;
    case ReacaoOrcamento::DataDeEmissao:
        DataDeEmissaoAlterada();
        break;
    case ReacaoOrcamento::PrazoDeEntrega:
        MostrarDataDeEntrega();
        break;
    case ReacaoOrcamento::BaseDosVencimentos:
        BaseDosVencimentosAlterada();
        break;
    }
}

// Puts the handlers on the fields that exist at this moment. It is called again after each
// opening, because the field objects are new then, and after DesabilitarAgregados. A closed
// dataset or an absent column is skipped, so the call is valid at any stage of opening.
void TEdicaoOrcamento::ReabilitarAgregados(bool)
{
    ParcelasRefeitasNaConfirmacao = false;
    for (const CampoReativo &c : CamposReativosDoOrcamento()) {
        db::Dataset &d = c.DoItem ? qryItens : TabelaEdicao;
        db::Field *f = d.isActive() ? d.findField(QString::fromUtf8(c.Campo)) : nullptr;
        if (!f)
            continue;
        // Copied so that the handler holds the value itself, not a reference into the list being
        // walked.
        const ReacaoOrcamento reacao = c.Reacao;
        f->onChange.set([this, reacao](db::Field &campo) { ReagirAoCampo(reacao, campo); });
        // Validation comes before the value is accepted, the reaction after it. A field has one
        // validation handler here, so the gross price and discount get both checks in a single
        // lambda, the frozen price first.
        if (reacao == ReacaoOrcamento::BrutoDoItem)
            f->onValidate.set([this](db::Field &campo) {
                VerificarPrecoCongelado(campo);
                VerificarDescontoDoItem();
            });
        if (reacao == ReacaoOrcamento::PrecoDoItem)
            f->onValidate.set([this](db::Field &campo) { VerificarPrecoCongelado(campo); });
        if (reacao == ReacaoOrcamento::Quantidade)
            f->onValidate.set([this](db::Field &campo) { VerificarQuantidadeDoItem(campo); });
        if (reacao == ReacaoOrcamento::Produto)
            f->onValidate.set([this](db::Field &) { VerificarProdutoSubstituido(); });
        if (reacao == ReacaoOrcamento::Cor)
            f->onValidate.set([this](db::Field &) { VerificarCorDoItem(); });
    }
    // The item's delivery term is only validated; no reaction is attached to it in this place.
    if (db::Field *prazo = qryItens.isActive() ? qryItens.findField(QStringLiteral("PRAZOENTREGA")) : nullptr)
        prazo->onValidate.set([this](db::Field &) { VerificarPrazoDoItem(); });
    LigarCamposDoAcompanhamento();
    // a characteristic that takes part in the price asks for it again
    if (qryItens.isActive())
        for (const QString &nome : CaracteristicasDePreco)
            if (db::Field *f = qryItens.findField(nome))
                f->onChange.set([this](db::Field &campo) { BuscarPrecoDoItem(campo.fieldName()); });
    // Set at the end, so that ReagirAoCampo starts to act when the whole set of handlers is in
    // place.
    agregadosLigados_ = true;
}

// Silences the editor for mass writes such as CopiarItensDaOS. Unlike the temporary hold on the
// flag used elsewhere, it removes the handlers too, so the validations that could refuse a value
// are off as well. Each call needs a matching ReabilitarAgregados, also when an exception passes.
void TEdicaoOrcamento::DesabilitarAgregados()
{
    agregadosLigados_ = false;
    for (const CampoReativo &c : CamposReativosDoOrcamento()) {
        db::Dataset &d = c.DoItem ? qryItens : TabelaEdicao;
        if (db::Field *f = d.isActive() ? d.findField(QString::fromUtf8(c.Campo)) : nullptr) {
            f->onChange.clear();
            // The reactions listed here are those that receive a validation handler in
            // ReabilitarAgregados. One added there has to be added here too.
            if (c.Reacao == ReacaoOrcamento::BrutoDoItem || c.Reacao == ReacaoOrcamento::Produto || c.Reacao == ReacaoOrcamento::Cor ||
                c.Reacao == ReacaoOrcamento::PrecoDoItem || c.Reacao == ReacaoOrcamento::Quantidade)
                f->onValidate.clear();
        }
    }
    if (db::Field *prazo = qryItens.isActive() ? qryItens.findField(QStringLiteral("PRAZOENTREGA")) : nullptr)
        prazo->onValidate.clear();
    if (qryItens.isActive())
        for (const QString &nome : CaracteristicasDePreco)
            if (db::Field *f = qryItens.findField(nome))
                f->onChange.clear();
}

// Prepares the window for the quote just opened: whether it can be edited, handlers, fiscal data,
// agreement and warnings. The handlers come before the checks at the end, which read the header
// and the stored totals.
void TEdicaoOrcamento::TabelaEdicaoAfterOpen()
{
    const QString situacao = TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString();
    // A closed quote is locked in the editing mode alone; any other mode opens it with its pages
    // enabled. An empty result, as before a quote is chosen, is not locked either.
    const bool soLeitura = modo_ == ModoEdicao && !TabelaEdicao.isEmpty() &&
                           (situacao == SituacaoAprovado || situacao == SituacaoReprovado);
    pgcOrcamento->setEnabled(!soLeitura);
    if (soLeitura) {
        MensagemErro(situacao == SituacaoAprovado ? QStringLiteral("Orçamento está aprovado") : QStringLiteral("Orçamento está reprovado"));
        btnIncluir->setFocus();
    }
    // the fields are new after every opening: the handlers go on them again
    if (agregadosLigados_)
        ReabilitarAgregados(true);
    // A change left half-way in the previous quote must not lend its remembered totals to this
    // one.
    itemEmAlteracao_ = false;
    // the tax setting of the quote as it stands, not only after its place or customer changes
    PrepararContextoFiscal();
    MostrarConvenio();
    VerificarOrcamentoAntigo();
    VerificarConsistenciaDosTotais();
}

// Chooses the warning by age. With a validity of 7 and a readjustment limit of 30, day 7 gives no
// text, days 8 to 30 ask to verify the prices and day 31 asks to readjust them. An empty text
// means there is nothing to warn about, which the caller uses to show or hide its controls.
QString TEdicaoOrcamento::AvisoDeOrcamentoAntigo(int dias, int validade, int reajuste)
{
    if (dias <= validade)
        return {};
    if (dias > reajuste)
        return QStringLiteral("O orçamento foi aberto a mais de %1 dias. Clique para reajustar preços.").arg(reajuste);
    return QStringLiteral("O orçamento foi aberto a mais de %1 dias. Clique para verificar preços.").arg(validade);
}

// Applies to stored quotes under analysis in the attendance stage, and where customisation 31 is
// on. While the warning stands, the items are locked and "Aplicar" is hidden, so the quote cannot
// be applied with old prices; PrecosVerificados keeps the check from coming back once the prices
// were dealt with.
void TEdicaoOrcamento::VerificarOrcamentoAntigo()
{
    if (etapa_ != u"Atendimento" || !PersonalizacaoCliente(31) || PrecosVerificados || TabelaEdicao.isEmpty())
        return;
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    if (numero <= 0 || TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString() != SituacaoEmAnalise)
        return;
    db::Dataset parametros(QStringLiteral("qryParampi"));
    parametros.setConnection(&ModuloDados->Empresa);
    parametros.setLockType(db::LockType::ReadOnly);
    parametros.setSql(QStringLiteral("select ValidadeOrcamento, ReajusteOrcamento from parampi"));
    parametros.open();
    // Without a parameter row both limits are 0, so a quote from yesterday already gets the
    // warning.
    const int validade = parametros.isEmpty() ? 0 : parametros.field(0).asInteger();
    const int reajuste = parametros.isEmpty() ? 0 : parametros.field(1).asInteger();
    const QDate emissao = TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate();
    // An invalid issue date counts as 0 days and brings no warning by itself. The age is measured
    // against the server's date.
    const int dias = emissao.isValid() ? int(emissao.daysTo(ModuloDados->ObterDataServidor())) : 0;
    const QString aviso = AvisoDeOrcamentoAntigo(dias, validade, reajuste);
    btnAviso->setText(aviso);
    btnAviso->setVisible(!aviso.isEmpty());
    btnAplicar->setVisible(aviso.isEmpty());
    grdItens->setEnabled(aviso.isEmpty());
}

// Compares what the database holds, not the fields on screen, so it says whether the quote was
// stored consistently. It only warns; the totals are put right when an item is changed and the
// quote is applied. New quotes have no number yet and are passed over.
void TEdicaoOrcamento::VerificarConsistenciaDosTotais()
{
    if ((etapa_ != u"Atendimento" && etapa_ != u"Confirmação") || TabelaEdicao.isEmpty())
        return;
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    if (numero <= 0)
        return;
    // the stored totals against the items' and charges' own, exactly
    db::Dataset q(QStringLiteral("qryConsistencia"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // Each product is rounded to cents before it enters the sum: 3 units at 10.333 count as 31.00,
    // not 30.999. Nulls count as 0, both in the items and in the charges.
    q.setSql(QStringLiteral(
        "select o.TOTITENS, o.VALORLCTO, coalesce((select sum(round(coalesce(i.VALORVENDA,0)*coalesce(i.QTDE,0), 2) + "
        "round(coalesce(i.IPI,0)*coalesce(i.QTDE,0), 2) + round(coalesce(i.ValorST,0)*coalesce(i.QTDE,0), 2)) from Orçamentoit i "
        "where i.NUMORC=o.NUMORC), 0) as Itens, coalesce(o.FRETE,0) - coalesce(o.DESCONTO,0) - coalesce(o.ValorCredito,0) - "
        "coalesce(o.ABATIMENTO,0) + coalesce(o.SEGURO,0) + coalesce(o.DESPESAS,0) + coalesce(o.IPIDESPINC,0) + "
        "coalesce(o.ICMSSTDespesasInclusas,0) as Encargos from Orçamento o where o.NUMORC=:NUMORC"));
    q.paramByName(QStringLiteral("NUMORC")).setValue(numero);
    q.open();
    if (q.isEmpty())
        return;
    const double totItens = q.field(0).asFloat(), valorLcto = q.field(1).asFloat();
    const double itens = Arredondar(q.field(2).asFloat()), encargos = q.field(3).asFloat();
    // The margin of 0.001 lets binary noise through and still catches one cent. With items of
    // 100.00 and charges of -10.00 the amount must be 90.00, so a stored 90.01 is reported.
    if (std::abs(totItens - itens) > 0.001 || std::abs(valorLcto - Arredondar(itens + encargos)) > 0.001)
        MensagemAdvertencia(QStringLiteral("O orçamento %1 está com os valores totais inconsistentes. Faça a edição do orçamento, "
                                           "redigite algum valor em um dos itens e aplique novamente para que os valores sejam "
                                           "recalculados.")
                                .arg(numero));
}

// Refreshes what depends on the current row but is bound to no field: the rebate's percentage, the
// address boxes and a caption. ReagirAoCampo calls it too when the rebate changes.
void TEdicaoOrcamento::TabelaEdicaoAfterScroll()
{
    if (!TabelaEdicao.isActive())
        return;
    const double abatimento = NumeroDe(TabelaEdicao, "ABATIMENTO");
    const double base = NumeroDe(TabelaEdicao, "TOTITENS");
    // a zero base shows no percentage
    if (abatimento > kToleranciaDeValor && base > kToleranciaDeValor)
        lblPercAbatimento->setText(QString::number(Arredondar(abatimento / base * 100), 'f', 2) + u'%');
    AtualizarCaixasDeEndereco();
    const QString tipo = TabelaEdicao.fieldByName(QStringLiteral("Tipo")).asString();
    lblDataProvavel->setText(tipo == u"E" ? QStringLiteral("Retorno do empréstimo") : QStringLiteral("Data provável da venda"));
    // The collection queries run while their page is in front. For the other pages they wait until
    // the operator goes there.
    if (pgcOrcamento->currentWidget() == tbsCobranca)
        AtualizarCobranca();
}

// Loads the credit picture of whoever pays: the person responsible for collection where there is
// one, otherwise the customer. It is called on entering the page and on moving to another quote
// while the page is in front.
void TEdicaoOrcamento::AtualizarCobranca()
{
    QVariant pessoa;
    if (TabelaEdicao.isActive() && !TabelaEdicao.isEmpty()) {
        pessoa = TabelaEdicao.fieldByName(QStringLiteral("RESPONSAVEL")).value();
        if (pessoa.isNull())
            pessoa = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    }
    // A parameter takes effect at the next opening, so each query is closed, given the person and
    // opened again. With no quote the person is null, and the results of the previous quote are
    // cleared away.
    qryValoresPendentes.close();
    qryValoresPendentes.paramByName(QStringLiteral("CLIENTE")).setValue(pessoa);
    qryValoresPendentes.open();
    if (db::Field *valor = qryValoresPendentes.findField(QStringLiteral("VALOR")))
        valor->setDisplayFormat(QStringLiteral("#,##0.00"));
    // The column is found by its field, not by position, so rearranging the grid does not move the
    // total under another column.
    for (int coluna = 0; coluna < grdValoresPendentes->model()->columnCount(); ++coluna)
        if (db::Field *f = grdValoresPendentes->fieldAtColumn(coluna); f && f->fieldName().compare(u"VALOR", Qt::CaseInsensitive) == 0)
            grdValoresPendentes->setFooterText(coluna, db::formatFloat(QStringLiteral("#,##0.00"), TotalDosValoresPendentes()));
    PosicaoFinanceira.close();
    PosicaoFinanceira.paramByName(QStringLiteral("Cliente")).setValue(pessoa);
    PosicaoFinanceira.open();
    // the controls showed the row before the masks were put on its fields
    dtsPosicaoFinanceira.notifyDataChange(nullptr);
    QString saldo;
    // An unknown person or a null from the function leaves the box empty, which differs from a
    // limit of 0,00.
    if (!pessoa.isNull()) {
        db::Dataset s(QStringLiteral("qrySaldoLimite"));
        s.setConnection(&ModuloDados->Empresa);
        s.setLockType(db::LockType::ReadOnly);
        s.setSql(QStringLiteral("select dbo.CalcularSaldoLimiteCredito( :CLIENTE ) as SaldoLimite"));
        s.paramByName(QStringLiteral("CLIENTE")).setValue(pessoa);
        s.open();
        if (!s.isEmpty() && !s.field(0).isNull())
            saldo = db::formatFloat(QStringLiteral("#,##0.00;-#,##0.00"), s.field(0).asFloat());
    }
    edtLimCredit->setText(saldo);
    AtualizarCreditosAnteriores();
}

// The options of the function field are read here along with the window's own settings, after the
// base class has restored those.
void TEdicaoOrcamento::RestaurarMemorias()
{
    TEdicaoBase::RestaurarMemorias();
    MenuOpcoes.Opcoes.Ler();
}

// Reopens the function list only when a function was added since the last save, then drops the
// flag. It runs after saving and after deleting, because the query reads the stored rows and would
// not find the new function earlier.
void TEdicaoOrcamento::ReabrirFuncoesAposGravar()
{
    if (NovaFuncao && qryFuncao.isActive()) {
        qryFuncao.close();
        qryFuncao.open();
        edtFuncao->CarregarLista();
    }
    NovaFuncao = false;
}

// Runs once the base class has finished its part of a successful change; only then is the release
// for a late customer concluded and the function list renewed.
void TEdicaoOrcamento::AposAlterar()
{
    TEdicaoBase::AposAlterar();
    LiberacaoDeAtraso.Concluir();
    ReabrirFuncoesAposGravar();
}

void TEdicaoOrcamento::AposExcluir()
{
    TEdicaoBase::AposExcluir();
    ReabrirFuncoesAposGravar();
}

// The grid's footer shows the open total, whatever row is current.
double TEdicaoOrcamento::TotalDosValoresPendentes()
{
    if (!qryValoresPendentes.isActive() || qryValoresPendentes.isEmpty())
        return 0;
    // The sum has to visit each row, so the current one is marked and the controls are disabled;
    // the grid shows neither the walk nor its end. On failure the controls are enabled again
    // before the exception goes on.
    const db::Bookmark atual = qryValoresPendentes.bookmark();
    qryValoresPendentes.disableControls();
    double total = 0;
    try {
        for (qryValoresPendentes.first(); !qryValoresPendentes.eof(); qryValoresPendentes.next())
            total += qryValoresPendentes.fieldByName(QStringLiteral("VALOR")).asFloat();
    } catch (...) {
        qryValoresPendentes.enableControls();
        throw;
    }
    if (qryValoresPendentes.bookmarkValid(atual))
        qryValoresPendentes.gotoBookmark(atual);
    qryValoresPendentes.enableControls();
    return Arredondar(total);
}

// Decides whether the address boxes may be ticked, by stage and by what the register already
// holds. Stages other than the three tested here leave the boxes as they are.
void TEdicaoOrcamento::AtualizarCaixasDeEndereco()
{
    const QVariant cliente = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    // Runs a statement with exactly one parameter, set by position because the statements name it
    // differently. The dataset is handed back open and belongs to the caller.
    const auto ler = [&](db::Connection &conexao, const QString &sql, const QVariant &valor) {
        auto d = std::make_unique<db::Dataset>(QStringLiteral("qryEndereco"));
        d->setConnection(&conexao);
        d->setLockType(db::LockType::ReadOnly);
        d->setSql(sql);
        d->params()[0].setValue(valor);
        d->open();
        return d;
    };
    // Disabling also clears the tick; a box left ticked but grey would still order the address to
    // be saved.
    const auto ambas = [this](bool ligadas) {
        for (QCheckBox *c : {chkSalvarEnderecoEntrega, chkSalvarEndereco}) {
            if (!ligadas)
                c->setChecked(false);
            c->setEnabled(ligadas);
        }
    };
    if (etapa_ == u"Aprovação" || etapa_ == u"Confirmação") {
        auto operador = ler(ModuloDados->Empresa, QStringLiteral("select PodeAlterarCadastro from operador where nome= :Operador"),
                            ModuloDados->ObterNomeOperador());
        // The right is refused by an explicit N only. An operator not found in the table counts as
        // allowed.
        if (operador->isEmpty() || operador->field(0).asString() != u"N") {
            ambas(true);
            return;
        }
        // an operator who may not change registrations keeps a complete delivery address
        auto dados = ler(ModuloDados->Empresa, QStringLiteral("select * from CLIENTE where CLIENTE=:Cliente"), cliente);
        // One blank field makes the address incomplete, and so does a customer without a row. In
        // that case even this operator may save, since there is nothing complete to overwrite.
        bool completo = !dados->isEmpty();
        for (const char *c : {"ENDENT", "NUMENT", "BAIRROENT", "ONIBUSENT", "CEPENT", "ESTADOENT", "CIDADEENT", "FONEENT"})
            completo = completo && !dados->fieldByName(QString::fromLatin1(c)).asString().trimmed().isEmpty();
        if (completo) {
            chkSalvarEnderecoEntrega->setChecked(false);
            chkSalvarEnderecoEntrega->setEnabled(false);
        } else {
            ambas(true);
        }
    } else if (etapa_ == u"Atendimento") {
        auto cadastro = ler(ModuloDados->Geral, QStringLiteral("select ENDERECO from cadastro where numcad=:Cliente"), cliente);
        // In attendance the boxes serve to fill a gap: a customer who already has an address in
        // the register gets both disabled.
        ambas(cadastro->isEmpty() || cadastro->field(0).asString().trimmed().isEmpty());
    }
}

// Answers whether there is something to lose when the window moves on. An item still being
// inserted counts as work done, though the dataset has no stored row yet.
bool TEdicaoOrcamento::RegistroModificado()
{
    // in attendance a quote without items is not worth a question
    if (etapa_ == u"Atendimento" && qryItens.isActive() && qryItens.isEmpty() && qryItens.state() != db::DatasetState::Insert)
        return false;
    return TEdicaoBase::RegistroModificado();
}

// Gives a new quote its issue date and clears what was remembered of the previous one's items. The
// base class may end in a state other than Insert, and then only the clearing and the agreement
// apply.
void TEdicaoOrcamento::AbrirNovoregistro()
{
    TEdicaoBase::AbrirNovoregistro();
    // a new quote is issued today; the date alone is no change of it
    if (TabelaEdicao.state() == db::DatasetState::Insert) {
        db::Field &emissao = TabelaEdicao.fieldByName(QStringLiteral("DATAEMI"));
        {
            // Setting the date is ignored as a change, but the field's own reaction still runs and
            // fills the fields that depend on it. This hold ends with the block.
            TValorTemporario ignorando(IgnorarAlteracoes, true);
            emissao.setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime()));
        }
        // The date is recorded as this quote's default, so that a comparison with the defaults
        // finds nothing typed by the operator.
        GuardarValorPadrao(emissao);
        // what the issue date brings (the delivery date, the validity) is no change either
        for (const char *campo : {"Entrega", "VALIDADE", "BASEVENC"})
            if (const db::Field &f = TabelaEdicao.fieldByName(QString::fromLatin1(campo)); !f.isNull())
                GuardarValorPadrao(f);
    }
    MostrarConvenio();
    // Totals remembered from another quote would be subtracted from this one at the first item.
    totalAntes_ = valorDoItemAntes_ = qtdeAntes_ = qtdeItemAntes_ = 0;
    itemEmAlteracao_ = false;
}

// Returns the follow-up row ready to be written: opened if closed, created if the quote has none,
// put in edit otherwise. A row already in edit or insert is left as it is, so values set before
// the call survive. Posting is up to the caller.
db::Dataset &TEdicaoOrcamento::OrcamAtual()
{
    if (!qryORCAM.isActive())
        qryORCAM.open();
    if (qryORCAM.isEmpty() && !qryORCAM.isEditing())
        qryORCAM.append();
    else if (!qryORCAM.isEditing())
        qryORCAM.edit();
    return qryORCAM;
}

// The stage's part of the save. The refusals that matter come early, then the group, the new
// situation, the follow-up date and the numbering of the items. It relies on running inside the
// save's transaction: an EErro thrown at any point has to take back the statements already
// executed here.
void TEdicaoOrcamento::AoGravarRegistro()
{
    // first, inside the save: nothing is written for a quote approved meanwhile
    VerificarOrcamentoAprovado();
    // The addresses go to the customer here, inside the save and after every question, so a
    // refusal or a failure leaves the customer as it was.
    GravarEnderecosNoCliente();
    // a confirmed or approved quote offers no colour its product no longer has
    if ((etapa_ == u"Aprovação" || etapa_ == u"Confirmação") && qryItens.isActive() && !qryItens.isEmpty()) {
        // The walk stops at the first item with a refused colour. The operator's row and the
        // controls are restored before the exception is thrown, which leaves the grid usable for
        // the correction.
        const db::Bookmark marca = qryItens.bookmark();
        qryItens.disableControls();
        QString recusa;
        for (qryItens.first(); !qryItens.eof() && recusa.isEmpty(); qryItens.next())
            recusa = CorInativaDoItem();
        qryItens.gotoBookmark(marca);
        qryItens.enableControls();
        if (!recusa.isEmpty())
            throw EErro(recusa);
    }
    const EtapaOrcamento &etapa = DadosDaEtapa();
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger();
    // The server's day at midnight, since the time is left empty; the follow-up dates written
    // below carry no hour.
    const QDateTime agora = QDateTime(ModuloDados->ObterDataServidor(), QTime());
    // Inside the transaction: two quotes of one link group approved at once end with one of them.
    if (etapa.RecusaGrupo) {
        const int vinculado = TabelaEdicao.fieldByName(QStringLiteral("OrcamentoVinculado")).asInteger();
        // The group is known by the number of the quote the others are linked to. Quote 120 linked
        // to 100 belongs to group 100, and quote 100, linked to none, is group 100 itself. An
        // unlinked quote forms a group of its own number.
        const int grupo = vinculado > 0 ? vinculado : numero;
        if (grupo > 0) {
            db::Dataset q(QStringLiteral("qryGrupo"));
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            // Looks for another approved member: the head of the group or any quote linked to it.
            // The group number is needed on both sides of the "or" and is passed under two names.
            q.setSql(QStringLiteral("select NUMORC from Orçamento where SITORC='A' and NUMORC<>:NUMORC "
                                    "and (NUMORC=:GRUPO or OrcamentoVinculado=:GRUPO2)"));
            q.paramByName(QStringLiteral("NUMORC")).setValue(numero);
            q.paramByName(QStringLiteral("GRUPO")).setValue(grupo);
            q.paramByName(QStringLiteral("GRUPO2")).setValue(grupo);
            q.open();
            if (!q.isEmpty())
                throw EErro(QStringLiteral("O orçamento %1 do mesmo grupo já foi aprovado.")
                                .arg(q.fieldByName(QStringLiteral("NUMORC")).asInteger()));
            // the follow-up rows first: the group is the quotes still "E"
            db::Dataset m(QStringLiteral("qryFecharGrupo"));
            m.setConnection(&ModuloDados->Empresa);
            m.setSql(QStringLiteral("update ORCAM set MOTIVO=:MOTIVO, DATAFIM=:DATAFIM where NUMORC in (select NUMORC from Orçamento "
                                    "where SITORC='E' and NUMORC<>:NUMORC and (NUMORC=:GRUPO or OrcamentoVinculado=:GRUPO2))"));
            m.paramByName(QStringLiteral("MOTIVO")).setValue(QStringLiteral("Orçamento vinculado aprovado."));
            m.paramByName(QStringLiteral("DATAFIM")).setValue(agora);
            m.paramByName(QStringLiteral("NUMORC")).setValue(numero);
            m.paramByName(QStringLiteral("GRUPO")).setValue(grupo);
            m.paramByName(QStringLiteral("GRUPO2")).setValue(grupo);
            m.execSQL();
            // Refuses the same quotes that the statement above closed. The conditions have to stay
            // alike, or a quote would be refused without its reason and closing date, or closed
            // without being refused.
            db::Dataset u(QStringLiteral("qryRecusarGrupo"));
            u.setConnection(&ModuloDados->Empresa);
            u.setSql(QStringLiteral("update Orçamento set SITORC='R' where SITORC='E' and NUMORC<>:NUMORC "
                                    "and (NUMORC=:GRUPO or OrcamentoVinculado=:GRUPO2)"));
            u.paramByName(QStringLiteral("NUMORC")).setValue(numero);
            u.paramByName(QStringLiteral("GRUPO")).setValue(grupo);
            u.paramByName(QStringLiteral("GRUPO2")).setValue(grupo);
            u.execSQL();
        }
        // the delivery date counted in business days from the approval
        if (PersonalizacaoCliente(31) && !TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).isNull()) {
            // With a term of 5, the database's own calendar decides which day is the fifth
            // business day.
            db::Dataset d(QStringLiteral("qryDiasUteis"));
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(QStringLiteral("select dbo.FAdicionaDiasUteis( :Data, :Dias ) as Data"));
            d.paramByName(QStringLiteral("Data")).setValue(agora);
            d.paramByName(QStringLiteral("Dias")).setValue(TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).asInteger());
            d.open();
            // No answer from the function keeps the delivery date already in the quote.
            if (!d.isEmpty() && !d.field(0).isNull())
                TabelaEdicao.fieldByName(QStringLiteral("Entrega")).setValue(d.field(0).asDateTime());
        }
    }
    // A stage without a situation of its own leaves the field as the operator or an earlier stage
    // set it.
    const QString situacao = QString::fromUtf8(etapa.Situacao);
    if (!situacao.isEmpty())
        TabelaEdicao.fieldByName(QStringLiteral("SITORC")).setValue(situacao);
    // Here the stage data names a column of the follow-up row, the date this stage is responsible
    // for. An empty name means that the stage records none.
    if (*etapa.DataDoAcompanhamento) {
        db::Dataset &orcam = OrcamAtual();
        orcam.fieldByName(QString::fromUtf8(etapa.DataDoAcompanhamento)).setValue(agora);
        orcam.post();
    }
    // Catches follow-up fields typed in the window when the stage itself wrote nothing there; the
    // branch above has already posted its own.
    if (qryORCAM.isEditing())
        qryORCAM.post();
    // the items in the order they show, numbered from 1
    const bool renumerar = etapa.RenumeraItens || (etapa_ == u"Manutenção" && TabelaEdicao.fieldByName(QStringLiteral("SITORC")).asString() == u"E");
    if (renumerar && qryItens.isActive() && !qryItens.isEmpty()) {
        // Positions are collected first and the rows changed afterwards, so that no edit happens
        // during the walk. Each mark stays paired with the order it had.
        std::vector<std::pair<double, db::Bookmark>> ordem;
        qryItens.disableControls();
        for (qryItens.first(); !qryItens.eof(); qryItens.next())
            ordem.emplace_back(NumeroDe(qryItens, "Ordem"), qryItens.bookmark());
        // The stable sort keeps items of equal order as they were read, by Id_item. Orders 2, 1, 2
        // become 2, 1, 3: the second item goes first, then the first, then the third. An item
        // without an order reads as 0 and comes to the front.
        std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        int n = 0;
        for (const auto &[_, marca] : ordem) {
            qryItens.gotoBookmark(marca);
            ++n;
            // Items already numbered correctly are left alone, which keeps them from being marked
            // as changed and written for nothing.
            if (NumeroDe(qryItens, "Ordem") != n || qryItens.fieldByName(QStringLiteral("Item")).asInteger() != n) {
                qryItens.edit();
                qryItens.fieldByName(QStringLiteral("Ordem")).setValue(n);
                qryItens.fieldByName(QStringLiteral("Item")).setValue(n);
                qryItens.post();
            }
        }
        qryItens.first();
        qryItens.enableControls();
    }
}

// Turns the editor into a dialog on one given quote: no searching, including or deleting, the key
// field locked and "Aplicar" acting as OK. It is meant for a window just created, before it is
// shown.
void TEdicaoOrcamento::AbrirOrcamento(int numero)
{
    btnLocalizar->hide();
    btnIncluir->hide();
    btnExcluir->hide();
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnAplicar->setText(QStringLiteral("OK"));
    TratarEsc = true;
    // The button's earlier connections to this window are removed first; otherwise one click would
    // run both the old handler and the new one. The dialog ends with Ok only while the window is
    // still visible and Inicializado holds after btnOKClick.
    disconnect(btnAplicar, nullptr, this, nullptr);
    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoOrcamento::btnOKClick"), [this] {
                btnOKClick();
                if (isVisible() && Inicializado)
                    ui::setModalResult(this, int(ui::ModalResult::Ok));
            }));
    // Takes the path of a number typed by the operator. The key field is locked after the search,
    // not before it.
    DefinirTextoDaChave(QString::number(numero));
    BuscarRegistroDaChave();
    edtNUMORC->setEnabled(false);
}

// Copies into the quote the items of the service order. The handlers are taken off for the whole
// copy, so that the stored prices come over as they are, without new price searches, tax
// calculations or refusals field by field. Both ways out put them back.
void TEdicaoOrcamento::CopiarItensDaOS(int numOS)
{
    DesabilitarAgregados();
    try {
        db::Dataset os(QStringLiteral("qryItensDaOS"));
        os.setConnection(&ModuloDados->Empresa);
        os.setLockType(db::LockType::ReadOnly);
        os.setSql(QStringLiteral("SELECT orçamentoit.* from orçamentoit inner join OrdemServicoIt on "
                                 "OrdemServicoIt.IDOrcamentoIt = OrçamentoIt.ID_Item where OrdemServicoIt.NumOS=:NUMOS"));
        os.paramByName(QStringLiteral("NUMOS")).setValue(numOS);
        os.open();
        // A quote being viewed is edited and gets the items added; with no quote at hand a new one
        // is started. A header already in edit is used as it stands.
        if (!TabelaEdicao.isEditing())
            TabelaEdicao.state() == db::DatasetState::Browse && !TabelaEdicao.isEmpty() ? TabelaEdicao.edit() : TabelaEdicao.append();
        double total = 0;
        for (os.first(); !os.eof(); os.next()) {
            qryItens.append();
            for (const QString &nome : os.fieldNames()) {
                // A column passes three tests: it exists in the items of the quote, it has a value
                // and ColunaCopiadaDaOS lets it through. A null is skipped so that the new item's
                // own default stays, for example QTDE 1.
                db::Field *destino = qryItens.findField(nome);
                const db::Field &origem = os.fieldByName(nome);
                if (destino && !origem.isNull() && ColunaCopiadaDaOS(nome))
                    destino->setValue(origem.value());
            }
            qryItens.post();
            total += NumeroDe(os, "VALORVENDA") * NumeroDe(os, "QTDE");
        }
        // With the handlers off nothing else fills the totals, so they are written here directly.
        TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(total);
        TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).setValue(total);
        TabelaEdicao.fieldByName(QStringLiteral("NUMOS")).setValue(numOS);
    } catch (...) {
        ReabilitarAgregados(true);
        throw;
    }
    ReabilitarAgregados(true);
}

namespace sales {

// Creates the editor from parameters in the form "Modo=..." and prepares it, without showing it.
// Numbers that are absent or not numeric read as 0 and are ignored. The window gets a Qt parent,
// and the caller receives it to show or delete.
TEdicaoOrcamento *CriarEdicaoOrcamento(QObject *dono, const QStringList *lista, const QVariantList &parametros, int quantidade)
{
    const auto valor = [&](const char *nome) {
        return ObterValorDoParametro(QString::fromUtf8(nome), parametros, quantidade, 0, lista);
    };
    const int modo = ModoDoTexto(valor("Modo"));
    const QString etapa = valor("Etapa");
    const int orcamento = valor("Orcamento").toInt();
    const int numOS = valor("NumOS").toInt();
    // A user program reaches the editor only where the operator's menu would take him.
    if (TJanelaPrincipal *principal = JanelaPrincipal()) {
        // The check depends on the mode, since each mode has its own menu item. An item that is
        // not in the menu is refused like one the operator may not use; without a main window
        // there is no menu to ask and the check is left out.
        const QString item = QString::fromLatin1(ItemDoModo(modo));
        if (TagDoItem(item) == -1 || !principal->ItemLiberado(item))
            throw EErro(QStringLiteral("Operador sem permissão para a opção '%1'").arg(QStringLiteral("Orçamento")));
    }
    // An owner that is not a widget cannot be the parent of a window, so the main window takes its
    // place.
    auto *pai = qobject_cast<QWidget *>(dono);
    auto *editor = new TEdicaoOrcamento(pai ? pai : ui::mainWindow(), etapa, modo);
    // The two calls can refuse or fail after the window exists. It is deleted at once, because its
    // parent would otherwise keep a hidden, half-prepared editor until the application ends.
    try {
        if (orcamento > 0)
            editor->AbrirOrcamento(orcamento);
        if (numOS > 0)
            editor->CopiarItensDaOS(numOS);
    } catch (...) {
        delete editor;
        throw;
    }
    return editor;
}

// Opens the editor in one of two ways. With a stage it runs as a dialog and returns true when it
// was closed with Ok; without one it is left open as an ordinary window and the immediate false
// says nothing about what the operator does in it.
bool AbrirEdicaoOrcamento(int modo, const QString &etapa, int orcamento, int cliente, int numOS, bool vincular,
                          std::unique_ptr<TSolicitante>)
{
    // The arguments are written as text, so that this path goes through the same creation and the
    // same permission check as a caller using the registered name.
    const QVariantList parametros{QStringLiteral("Etapa=") + etapa, QStringLiteral("Modo=") + TextoDoModo(modo),
                                  QStringLiteral("Orcamento=") + QString::number(orcamento),
                                  QStringLiteral("Cliente=") + QString::number(cliente),
                                  QStringLiteral("NumOS=") + QString::number(numOS),
                                  QStringLiteral("Vincular=") + (vincular ? QStringLiteral("true") : QStringLiteral("false"))};
    TEdicaoOrcamento *editor = CriarEdicaoOrcamento(ui::mainWindow(), nullptr, parametros, int(parametros.size()));
    if (etapa.isEmpty()) {
        MostrarForm(editor);
        return false;
    }
    // The result is taken before the editor is deleted. The ordinary window above is not deleted
    // here, since it outlives this call.
    const int resultado = ui::runModal(editor);
    delete editor;
    return resultado == int(ui::ModalResult::Ok);
}

// Both menu items lead here and the request tells the mode. The stage stays empty, which selects
// the ordinary window.
void AbrirEdicaoOrcamentoDoMenu(const TPedidoDoMenu &pedido)
{
    AbrirEdicaoOrcamento(ModoDoPedido(pedido), QString(), 0, 0, 0, false, pedido.Solicitante());
}

void RegistrarEdicaoOrcamento()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::imcOrcamentoEdicao, AbrirEdicaoOrcamentoDoMenu},
                                                     {itm::immOrcamentoEdicao, AbrirEdicaoOrcamentoDoMenu}});
    for (const EtapaOrcamento &e : EtapasOrcamento()) {
        // A stage without a registered name cannot be opened by name and is passed over.
        if (!e.NomeRegistrado)
            continue;
        // Under each name the same creator is registered. The lambda captures nothing: the stage
        // and the mode come from the parameters given at the time of opening, not from the loop.
        RegistrarCriadorDeForm(QString::fromUtf8(e.NomeRegistrado),
                               [](QObject *dono, QStringList &lista, const QVariantList &parametros, int quantidade) -> QWidget * {
                                   return CriarEdicaoOrcamento(dono, &lista, parametros, quantidade);
                               });
    }
}

} // namespace sales

// Offers the customer's credits on entering the financial page, in the attendance stage and under
// customisation 31. Without an open quote there is no customer to look for.
void TEdicaoOrcamento::OferecerCreditos()
{
    if (etapa_ != u"Atendimento" || !PersonalizacaoCliente(31) || !TabelaEdicao.isActive() || TabelaEdicao.isEmpty())
        return;
    // a choice confirmed and not yet saved is offered again over itself, not over the stored one
    if (!qryCreditos.updatesPending()) {
        // Nothing is pending, so the stored credits are read again and the dialog starts from the
        // present state of the table.
        qryCreditos.close();
        qryCreditos.open();
    }
    caixas::SelecionarCreditosCliente(TabelaEdicao, qryCreditos, true, false);
}
