/*
 * Edits a sales or production order: a header record plus datasets for items, instalments,
 * categories, cost centres and sellers, whose changes wait in batch mode for the save. Field
 * handlers carry each change forward: an item moves the header totals by its difference, these
 * feed the tax on expenses and the amount due, and the amount due rescales instalments and splits.
 * The flag ligados_ mutes that chain while code writes several fields at once. Saving runs checks
 * first, then rebuilds production components, compares the totals and records the customer's
 * credit. The window must be built and its handlers linked before an order is opened.
 */
#include "sales/EdicaoPedVenda.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DescricaoDoCodigo.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "Sf/consultas/ConsultaClientesEmAtraso.h"
#include "Sf/editor/EdicaoDocFinanceiroObs.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "sales/EtapasOrcamento.h"
#include "sales/PedidosDeVenda.h"
#include "sales/RegrasDoPedVenda.h"
#include "sales/ConstrucaoDaTela.h"
#include "sales/DescontosDaVenda.h"
#include "sales/TeclaPercentual.h"
#include "sales/LeiauteDosItens.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "tributos/ConsultasNoBanco.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace sales;

namespace {

// Reads one column of the company parameters. A closed or empty dataset, an unknown column and a
// null all come back as an empty string, so a test against "S" simply reads as switched off.
QString TextoDoParametro(const char *nome)
{
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    if (!p.isActive() || p.isEmpty())
        return {};
    const db::Field *f = p.findField(QString::fromUtf8(nome));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Numeric twin of TextoDoParametro: whatever cannot be read counts as 0. LerParametros relies on
// this, since a missing PorcAbatCredito then leaves the credit deduction off.
double NumeroDoParametro(const char *nome)
{
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    if (!p.isActive() || p.isEmpty())
        return 0;
    const db::Field *f = p.findField(QString::fromUtf8(nome));
    return f && !f->isNull() ? f->asFloat() : 0;
}

// The sums of a split's rows, the current row kept.
std::vector<double> ValoresDe(db::Dataset &d)
{
    std::vector<double> r;
    if (!d.isActive())
        return r;
    // A row still being typed is posted first, so its value is counted and the walk below does not
    // start from a half-edited row.
    if (d.isEditing())
        d.post();
    const db::Bookmark marca = d.bookmark();
    d.disableControls();
    for (d.first(); !d.eof(); d.next()) {
        // A null value still takes its place as 0.0. EscreverValores matches values to rows by
        // position, so skipping a row here would shift the values that follow onto the wrong rows.
        const db::Field *f = d.findField(QStringLiteral("VALOR"));
        r.push_back(f && !f->isNull() ? f->asFloat() : 0.0);
    }
    if (d.bookmarkValid(marca))
        d.gotoBookmark(marca);
    d.enableControls();
    return r;
}

// The rescaled values written back row by row.
void EscreverValores(db::Dataset &d, const std::vector<double> &valores)
{
    // Relies on the list having been read by ValoresDe from the same dataset with no row added,
    // removed or reordered since: value 0 goes to the first row, value 1 to the second, and so on.
    const db::Bookmark marca = d.bookmark();
    d.disableControls();
    size_t i = 0;
    // The walk ends at the shorter of the two, so surplus rows keep their value and surplus values
    // are dropped.
    for (d.first(); !d.eof() && i < valores.size(); d.next(), ++i) {
        d.edit();
        d.fieldByName(QStringLiteral("VALOR")).setValue(valores[i]);
        d.post();
    }
    if (d.bookmarkValid(marca))
        d.gotoBookmark(marca);
    d.enableControls();
}

// Removes the rows through the dataset instead of by SQL, so the deletion belongs to the same
// pending changes as the rows appended afterwards. A closed dataset is left alone.
void EsvaziarDataset(db::Dataset &d)
{
    if (!d.isActive())
        return;
    // The row being edited is cancelled, not posted: it is about to go, and posting it would put
    // an unfinished row through the dataset's post for nothing.
    if (d.isEditing())
        d.cancel();
    // The loop goes back to the first row each time, because the cursor's place after a removal
    // does not matter here; it ends when the dataset reports itself empty.
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
}

// The item fields that ParteDoItem reads. Linking and unlinking both walk this list, so a field
// added to the item's value must be added here too, or changing it would not move the header's
// totals.
const char *const kCamposDoItem[] = {"QTDE", "VALORVENDA", "IPI", "ValorST", "Frete"};

} // namespace

// Any modo but 2 is taken as 1, the entry mode. A numero above zero opens that order at the end;
// otherwise the window starts without a given order. The screen is built before the datasets are
// wired because their hooks touch its widgets, and the queries are set before anything is opened.
TEdicaoPedVenda::TEdicaoPedVenda(QWidget *dono, int numero, bool porPrograma, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), modo_(modo == 2 ? 2 : 1), numeroPedido_(numero), porPrograma_(porPrograma)
{
    setObjectName(QStringLiteral("EdicaoPedVenda"));
    // Decided first, because the screen, the header's filter, the component dataset and the
    // default "Tipo" all depend on it. Without a main window the flag keeps its initial value.
    if (TJanelaPrincipal *principal = JanelaPrincipal())
        producao_ = principal->ObterSistemaSelecionado() == u"PO";
    ConstruirTela();

    // Gives a detail dataset its connection, query, hooks and link to the header. It has to run
    // before the dataset is opened. The optional source is for details shown in a grid; the
    // components and the extra fields pass null.
    auto detalhe = [this](db::Dataset &d, db::DataSource *fonte, const QString &sql) {
        d.setTag(0);
        // Row changes stay in the dataset until the order is saved, which is what lets the
        // operator cancel a whole edit and lets the code empty and refill a detail freely.
        d.setLockType(db::LockType::BatchOptimistic);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        d.afterOpen.set([this](db::Dataset &x) {
            DoAfterOpen(x);
            // the save fills the link from the header
            for (const char *c : {"NUMPED", "NUMPEDX"})
                if (db::Field *f = x.findField(QString::fromLatin1(c)))
                    f->setRequired(false);
        });
        // The header supplies :NUMPED, so each detail holds the rows of the order on screen.
        d.setMasterSource(&dtsTabelaEdicao);
        if (fonte)
            AdicionarComponente(*fonte);
        AdicionarComponente(d);
    };
    // Rows with ComponenteDE filled are parts generated for a production item. They are kept out
    // of this query, or they would appear in the grid and be counted among the items.
    detalhe(qryPedvendaIT, &dtsPedvendaIT,
            QStringLiteral("select * from pedvendait where numped=:NUMPED and ComponenteDE is null order by Id_item"));
    detalhe(qryPedvendaVC, &dtsPedvendaVC, QStringLiteral("SELECT * FROM PEDVENDAVC WHERE NUMPED=:NUMPED order by DATAVENC, Id_vc"));
    detalhe(qryPedvendaEV, &dtsPedvendaEV, QStringLiteral("SELECT NUMPED, CONTAEV, VALOR, id_ev FROM PEDVENDAEV WHERE PEDVENDAEV.NUMPED =:NUMPED"));
    detalhe(qryPedvendaCC, &dtsPedvendaCC,
            QStringLiteral("SELECT NUMPED, CONTACC, VALOR, CONTAEV, id_cc FROM PEDVENDACC WHERE PEDVENDACC.NUMPED =:NUMPED"));
    detalhe(qryPedVendaVnd, &dtsPedVendaVnd, QStringLiteral("select * from pedvendavnd where numped=:NUMPED"));
    // The generated parts have a dataset of their own, opened only for production orders and shown
    // in no grid.
    if (producao_)
        detalhe(qryPedvendaITComposto, nullptr,
                QStringLiteral("select * from pedvendait where numped=:NUMPED and ComponenteDE is not null order by Id_item"));

    // The filter depends on producao_, so the text that finds an order by its key is not the same
    // for the two kinds of window.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Pedvenda where"), FiltroDoTipoDoPedVenda(producao_),
                                    QStringLiteral("numped=:CHAVE")});
    // Writes the starting values straight into a new header. The codes matter further on: BASEVENC
    // "1" counts due dates from the emission, and SITPGTO "P" leaves the "À vista" box unticked.
    TabelaEdicao.onNewRecord.set([this](db::Dataset &d) {
        for (const auto &[campo, valor] : {std::pair{"SITPED", "A"}, std::pair{"SITIMP", "I"}, std::pair{"BASEVENC", "1"},
                                           std::pair{"SITPGTO", "P"}, std::pair{"VencimentoFixo", "N"},
                                           std::pair{"GerarRemessa", "N"}, std::pair{"TipoAtendimento", "A"}})
            d.fieldByName(QString::fromLatin1(campo)).setValue(QString::fromLatin1(valor));
        d.fieldByName(QStringLiteral("Tipo")).setValue(producao_ ? QStringLiteral("Produção") : QStringLiteral("Comum"));
    });
    // The same defaults as in onNewRecord, here keyed by upper-case field name. A default changed
    // in one list has to be changed in the other, or the record and its declared defaults would
    // disagree.
    ValoresPadrao.emplace();
    for (const auto &[campo, valor] : {std::pair{"SITPED", "A"}, std::pair{"SITIMP", "I"}, std::pair{"BASEVENC", "1"},
                                       std::pair{"SITPGTO", "P"}, std::pair{"VENCIMENTOFIXO", "N"}, std::pair{"GERARREMESSA", "N"},
                                       std::pair{"TIPOATENDIMENTO", "A"}})
        ValoresPadrao->insert(QString::fromLatin1(campo), QString::fromLatin1(valor));
    ValoresPadrao->insert(QStringLiteral("TIPO"), producao_ ? QStringLiteral("Produção") : QStringLiteral("Comum"));
    TabelaEdicao.afterOpen.chain([this](db::Dataset &) { TabelaEdicaoAfterOpen(); });
    // Moving to another header refreshes the financial controls and takes its emission date as the
    // new base, so that a later date change is measured from this order and not from the one shown
    // before.
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) {
        AtualizarControlesFinanceiros();
        dataEmiAntes_ = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate() : QDate();
    });
    // A locked order leaves the pages disabled, so starting a new one has to enable them again.
    TabelaEdicao.afterInsert.chain([this](db::Dataset &) { pgcInfo->setEnabled(true); });

    // The item life cycle keeps the header's totals by difference.
    qryPedvendaIT.onNewRecord.set([](db::Dataset &d) { d.fieldByName(QStringLiteral("QTDE")).setValue(1); });
    // a new row is worth nothing yet, also while its defaults are written
    qryPedvendaIT.beforeInsert.chain([this](db::Dataset &) { valorAntes_ = stAntes_ = freteAntes_ = 0; });
    // Cleared a second time because the default quantity may have run the item handlers between
    // the two events. From here the whole value of the row counts as new to the header.
    qryPedvendaIT.afterInsert.chain([this](db::Dataset &) {
        valorAntes_ = stAntes_ = freteAntes_ = 0;
        if (ligados_)
            MostrarEstoqueDisponivel();
    });
    // Takes what the row is worth before the first keystroke; later changes reach the header as
    // the difference from this base.
    qryPedvendaIT.beforeEdit.chain([this](db::Dataset &) {
        if (ligados_)
            ExecutarAntesDeAlterarItem();
    });
    // The header already holds the row's value as typed, so that value is measured now, while the
    // typed fields can still be read. afterCancel takes it out again.
    qryPedvendaIT.beforeCancel.chain([this](db::Dataset &d) {
        if (!ligados_)
            return;
        // Remembered here because after the cancel the state no longer tells whether the row was
        // new or merely edited.
        cancelandoNovo_ = d.state() == db::DatasetState::Insert;
        ExecutarAntesDeAlterarItem();
    });
    qryPedvendaIT.afterCancel.chain([this](db::Dataset &) {
        if (!ligados_ || !TabelaEdicao.isActive())
            return;
        // A cancelled new row disappears, so its whole share leaves the three header totals and
        // nothing is added back.
        if (cancelandoNovo_) {
            const TValorTemporario<bool> desligado(ligados_, false);
            Definir("TOTITENS", Arredondar(Numero(TabelaEdicao, "TOTITENS") - valorAntes_));
            Definir("ICMSSTINC", Arredondar(Numero(TabelaEdicao, "ICMSSTINC") - stAntes_));
            Definir("FRETE", Arredondar(Numero(TabelaEdicao, "FRETE") - freteAntes_));
        } else {
            const TValorTemporario<bool> desligado(ligados_, false);
            // An edited row returns to its old values, which replace the typed ones. With a row of
            // 2 x 10 changed to 3 x 10 the header went from 20 to 30; the cancel makes 30 - 30 +
            // 20 = 20.
            double v = 0, st = 0, fr = 0;
            ParteDoItem(v, st, fr);
            Definir("TOTITENS", Arredondar(Numero(TabelaEdicao, "TOTITENS") - valorAntes_ + v));
            Definir("ICMSSTINC", Arredondar(Numero(TabelaEdicao, "ICMSSTINC") - stAntes_ + st));
            Definir("FRETE", Arredondar(Numero(TabelaEdicao, "FRETE") - freteAntes_ + fr));
        }
        cancelandoNovo_ = false;
        // Both guards have ended by now, so ligados_ is back on and the instalments and splits
        // follow the corrected total once, instead of after each of the three fields.
        CalcularValorLancamento();
        MostrarEstoqueDisponivel();
    });
    // The row's share has to be measured while the row still exists; afterDelete then subtracts
    // it.
    qryPedvendaIT.beforeDelete.chain([this](db::Dataset &) {
        if (ligados_)
            ParteDoItem(valorAntes_, stAntes_, freteAntes_);
    });
    qryPedvendaIT.afterDelete.chain([this](db::Dataset &) {
        if (!ligados_ || !TabelaEdicao.isActive())
            return;
        {
            // Muted so that the three writes do not each start the chain; the amount due is worked
            // out once, just after this block.
            const TValorTemporario<bool> desligado(ligados_, false);
            Definir("TOTITENS", Arredondar(Numero(TabelaEdicao, "TOTITENS") - valorAntes_));
            Definir("ICMSSTINC", Arredondar(Numero(TabelaEdicao, "ICMSSTINC") - stAntes_));
            Definir("FRETE", Arredondar(Numero(TabelaEdicao, "FRETE") - freteAntes_));
        }
        CalcularValorLancamento();
    });
    // Chained, since detalhe has already set an afterOpen that relaxes the link fields and has to
    // stay. The full sums are taken here because the running differences need a counted starting
    // point.
    qryPedvendaIT.afterOpen.chain([this](db::Dataset &) {
        TotalizarItens();
        // every colour and the customer's specifications, for the items' descriptions
        if (qryCor.connection()) {
            ReabrirCores(QString(), {});
            ReabrirEspecificacoes({});
        }
    });
    // Characteristics and available stock belong to one product, so both are read again for each
    // row the cursor reaches.
    qryPedvendaIT.afterScroll.chain([this](db::Dataset &) {
        AbrirCaracteristicasDoProduto();
        MostrarEstoqueDisponivel();
    });
    // A single seller thus gets the whole share without typing; with several sellers the operator
    // divides it.
    qryPedVendaVnd.onNewRecord.set([](db::Dataset &d) { d.fieldByName(QStringLiteral("Participação")).setValue(100); });

    // ValorLctoAlterado and CopiarParcelasCalculadas use this object without a null test, so it
    // must exist before the field handlers are linked.
    CalculaVencimentos = new TCalculaVencimentos(this);
    // The order of the steps counts: parameters first, since later steps and hooks read their
    // flags, then the lists and user controls, then the header, and the details last because their
    // queries take :NUMPED from it.
    try {
        LerParametros();
        PrepararListasDosItens();
        LigarListasDosItens();
        PrepararCaracteristicas();
        // user fields only when the company uses them and they hold more than the key
        if (TextoDoParametro("UsarCamposExtrasPedVenda") == u"S") {
            detalhe(qryPedVendaX, nullptr, QStringLiteral("select * from PedVendaX where numpedx=:NUMPED"));
            qryPedVendaX.afterOpen.chain([](db::Dataset &d) {
                if (db::Field *f = d.findField(QStringLiteral("NUMPEDX")))
                    f->setVisible(false);
            });
        }
        setWindowTitle((producao_ ? QStringLiteral("Pedido para produção: ") : QStringLiteral("Pedido de venda: ")) +
                       (modo_ == 2 ? QStringLiteral("Manutenção") : QStringLiteral("Edição")));
        CarregarControlesDados(this);
        TabelaEdicao.open();
        // Opened after the header, whose current record gives them their order number.
        for (db::Dataset *d : {&qryPedvendaIT, &qryPedvendaVC, &qryPedvendaEV, &qryPedvendaCC, &qryPedVendaVnd})
            d->open();
        if (producao_)
            qryPedvendaITComposto.open();
        // Having a connection means detalhe prepared this dataset above, that is, the company uses
        // the extra fields.
        if (qryPedVendaX.connection()) {
            qryPedVendaX.open();
            // One column means that the table has nothing beyond the order number, so there is no
            // extra field to edit or save.
            if (qryPedVendaX.fieldCount() < 2)
                qryPedVendaX.close();
        }
    } catch (const std::exception &e) {
        // the window is still made, but refuses to save an order built on a failed set-up
        erroNaConstrucao_ = true;
        // Kept beyond the message box: PodeGravar and AntesDeGravarRegistro repeat it whenever a
        // save is tried in this window.
        erroDaConstrucao_ = QString::fromUtf8(e.what());
        MensagemErro(erroDaConstrucao_);
    }

    pgcInfo->setCurrentWidget(tbsPrincipal);
    if (modo_ == 1) {
        // removeTab takes the page out of the tab bar without destroying it, so the edits on it
        // stay valid members. The page is hidden as well, so that it does not linger as a loose
        // child of the window.
        pgcInfo->removeTab(pgcInfo->indexOf(tbsManutencao));
        tbsManutencao->hide();
        btnExcluir->hide();
        // With this parameter on, an entry window opened by the operator can neither take a typed
        // number nor search for an order. Windows opened by a program are exempt.
        if (!porPrograma_ && TextoDoParametro("ResEdEdicaoPedVenda") == u"S") {
            edtNumped->setEnabled(false);
            btnLocalizar->hide();
        }
    }
    // These two wait for an amount due: AtualizarControlesFinanceiros enables them once VALORLCTO
    // is other than zero.
    edtValor->setEnabled(false);
    dbgVencimentos->setEnabled(false);
    // Drops every connection from this button to the window before making the new one; a handler
    // connected earlier would otherwise run on the same click as well.
    disconnect(btnAplicar, nullptr, this, nullptr);
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedVenda::btnAplicarClick"), [this] { btnAplicarPedVendaClick(); }));
    disconnect(btnIncluir, nullptr, this, nullptr);
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedVenda::btnIncluirClick"), [this] { btnIncluirPedVendaClick(); }));
    // Links the field handlers for the datasets opened above. TabelaEdicaoAfterOpen skips the
    // linking until Inicializado is set, so the first time it is done here.
    ReabilitarAgregados(true);
    Inicializar();
    // The number field may have been disabled above, and a disabled field cannot take the focus,
    // so the emission date is the fallback.
    if (edtNumped->isEnabled())
        edtNumped->setFocus();
    else
        edtDataemi->setFocus();
    // Comes last, since opening an order changes the buttons and the focus that the lines above
    // have just set.
    if (numeroPedido_ > 0)
        AbrirPedido(numeroPedido_);
}

// Reads the flags once for the life of the window; a parameter changed meanwhile is seen only by a
// window opened later.
void TEdicaoPedVenda::LerParametros()
{
    // Only the first letter of the option is kept; ImpressaoDaOpcao turns it into print, ask or
    // nothing when a new order has been saved.
    opcaoImpressao_ = TextoDoParametro("ImprimirPedVendaAposInclusao").left(1);
    opcaoFicha_ = TextoDoParametro("ImprimirFicProdAposInclusaoPed").left(1);
    creditoMinimo_ = NumeroDoParametro("ValMinCredito");
    limiteParaInativo_ = int(NumeroDoParametro("LimiteParaInativo"));
    vendedorObrigatorio_ = TextoDoParametro("ObrigarInformarVendedorPedido") == u"S";
    fretePorItem_ = TextoDoParametro("UsarFretePorItem") == u"S";
    usarEspecificacao_ = TextoDoParametro("UsarEspecificacaoProduto") == u"S";
    // The company's percentage serves only as a switch. The rate actually applied is the
    // customer's own, read in CalcularDescontoDoPedido.
    abaterCredito_ = NumeroDoParametro("PorcAbatCredito") > kToleranciaDeValor;
    db::Dataset operador(QStringLiteral("qryOperadorDoDesconto"));
    operador.setConnection(&ModuloDados->Empresa);
    operador.setLockType(db::LockType::ReadOnly);
    operador.setSql(QStringLiteral("select DescontoVendaLiberado from OPERADOR where NOME = :NOME"));
    operador.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
    operador.open();
    // An operator who is not found, or whose column holds anything but "S", has no free hand, and
    // discounts then go through the limit check.
    descontoLiberado_ = !operador.isEmpty() && operador.field(0).asString().trimmed().toUpper() == u"S";
}

// Creates the widgets and binds them to the header or to a detail. No dataset is open yet, so
// nothing here may read a field; the values arrive when the datasets open.
void TEdicaoPedVenda::ConstruirTela()
{
    // Saving goes through "Aplicar", which AbrirPedido renames to "OK" when the window serves a
    // single order, so the separate button is not needed.
    btnOK->hide();
    cbxRepetir = new QCheckBox(QStringLiteral("&Repetir no novo pedido os dados deste pedido"), this);
    cbxRepetir->setObjectName(QStringLiteral("cbxRepetir"));
    AreaCliente()->addWidget(cbxRepetir);
    pgcInfo = new QTabWidget(this);
    pgcInfo->setObjectName(QStringLiteral("pgcInfo"));
    AreaCliente()->addWidget(pgcInfo, 1);
    auto pagina = [this](QWidget *&p, const char *nome, const QString &titulo) { return sales::NovaPagina(pgcInfo, p, nome, titulo); };
    // Creates the edit, stores it in the member passed by reference and returns it, so that a
    // creation and its placing in the grid fit on one line.
    auto edicao = [this](TDBEdicao *&e, const char *nome, db::DataSource *fonte, const QString &campo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), fonte, campo);
        return e;
    };
    auto rotulo = [this](QGridLayout *g, const QString &texto, int linha, int coluna) { return sales::NovoRotulo(this, g, texto, linha, coluna); };
    auto caixa = [this](TDBCaixaMarcacao *&c, const char *nome, const QString &texto, const QString &campo, const char *marcado,
                        const char *desmarcado) { return sales::NovaCaixa(this, c, nome, texto, &dtsTabelaEdicao, campo, marcado, desmarcado); };
    auto grade = [this](TGradeEdicao *&g, const char *nome, db::DataSource *fonte, const QStringList &colunas) {
        return sales::NovaGrade(this, g, nome, fonte, colunas);
    };
    db::DataSource *cab = &dtsTabelaEdicao;

    // Principal
    QGridLayout *p = pagina(tbsPrincipal, "tbsPrincipal", QStringLiteral("Principal"));
    rotulo(p, QStringLiteral("Número"), 0, 0);
    edtNumped = new TDBChave(this);
    edtNumped->setObjectName(QStringLiteral("edtNumped"));
    edtNumped->DefinirDataSource(cab);
    edtNumped->SearchField = QStringLiteral("NUMPED");
    // a new order takes the next number inside the save unless one was typed
    edtNumped->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNumped->setMaximumWidth(100);
    p->addWidget(edtNumped, 0, 1);
    rotulo(p, QStringLiteral("Data de emissão"), 0, 2);
    p->addWidget(edicao(edtDataemi, "edtDataemi", cab, QStringLiteral("DATAEMI")), 0, 3);
    rotulo(p, QStringLiteral("Local"), 1, 0);
    p->addWidget(edicao(edtLocal, "edtLocal", cab, QStringLiteral("LOCAL")), 1, 1);
    rotulo(p, QStringLiteral("Operação"), 1, 2);
    p->addWidget(edicao(edtOperacao, "edtOperacao", cab, QStringLiteral("OPERACAO")), 1, 3);
    auto *lblCliente = rotulo(p, QStringLiteral("Cliente"), 2, 0);
    lblCliente->setToolTip(QStringLiteral("Clique para editar o registro"));
    p->addWidget(edicao(edtCliente, "edtCliente", cab, QStringLiteral("CLIENTE")), 2, 1);
    edtCliente->MenuLookup = QStringLiteral("CadastroGeralConsulta");
    edtCliente->MenuInsert = QStringLiteral("CadastroGeralEdicao");
    TDescricaoDoCodigo::DaPessoa(edtCliente);
    rotulo(p, QStringLiteral("Nº dado pelo cliente"), 2, 2);
    p->addWidget(edicao(edtPedcli, "edtPedcli", cab, QStringLiteral("PEDCLI")), 2, 3);
    rotulo(p, QStringLiteral("Entrega"), 3, 0);
    p->addWidget(edicao(edtEntrega, "edtEntrega", cab, QStringLiteral("ENTREGA")), 3, 1);
    // Ticked writes "2", which makes due dates count from the delivery date; unticked writes "1",
    // counting from the emission. ValorLctoAlterado, the F2 key and the date handler all test for
    // "2".
    p->addWidget(caixa(cbxBasevenc, "cbxBasevenc", QStringLiteral("&Base dos vencimentos"), QStringLiteral("BASEVENC"), "2", "1"), 3, 2);
    edicao(edtGrupo, "edtGrupo", cab, QStringLiteral("Grupo"));
    p->addWidget(edtGrupo, 3, 3);
    // Created for both kinds of order so that the pointer is valid, but shown only for production.
    edtGrupo->setVisible(producao_);
    // Each column is given as field, width and title separated by tabs; the field name must match
    // a column of the detail.
    p->addWidget(grade(dbgItens, "dbgItens", &dtsPedvendaIT,
                       {QStringLiteral("NUMREF\t9\tProduto"), QStringLiteral("QTDE\t10\tQtde"),
                        QStringLiteral("ValorBruto\t12\tValor bruto"), QStringLiteral("Desconto\t10\tDesconto"),
                        QStringLiteral("VALORVENDA\t12\tValor unitário"), QStringLiteral("DescontoItem\t10\tDesconto incluso"),
                        QStringLiteral("IPI\t10\tIPI"), QStringLiteral("ValorST\t10\tICMS ST"), QStringLiteral("COR\t6\tCor"),
                        QStringLiteral("DescricaoCor\t20\tDescrição"), QStringLiteral("NUMESP\t8\tEspecificação"),
                        QStringLiteral("ESPECIFICACAO\t30\tDescrição da especificação"),
                        QStringLiteral("ENTREGA\t10\tEntrega"), QStringLiteral("COMPLEMENT\t30\tComplemento")}),
                 4, 0, 1, 4);
    p->setRowStretch(4, 1);
    p->addWidget(grade(dbgVendedores, "dbgVendedores", &dtsPedVendaVnd,
                       {QStringLiteral("Vendedor\t9\tProfissional"), QStringLiteral("Participação\t10\tParticipação"),
                        QStringLiteral("Observação\t30\tObservação"), QStringLiteral("PedidoExterno\t15\tNº Pedido Externo")}),
                 5, 0, 1, 4);
    dbgVendedores->setMaximumHeight(110);
    lblHistorico = rotulo(p, QStringLiteral("Histórico"), 6, 0);
    lblHistorico->setObjectName(QStringLiteral("lblHistorico"));
    p->addWidget(edicao(edtObs, "edtObs", cab, QStringLiteral("OBSERVACAO")), 6, 1, 1, 3);
    p->addWidget(caixa(cbxGerarRemessa, "cbxGerarRemessa", QStringLiteral("Gerar Remessa"), QStringLiteral("GerarRemessa"), "S", "N"), 7, 1);
    p->addWidget(sales::LigacaoLeiautePedVenda(this, qryPedvendaIT), 7, 2);

    // Financeiro
    QGridLayout *f = pagina(tbsFinanceira, "tbsFinanceira", QStringLiteral("Financeiro"));
    // The current row of this page, shared by reference with the helper below; mixing up the order
    // of the calls would move the fields.
    int linha = 0;
    // Places a label and an edit side by side. Only a call for the right-hand column advances the
    // row, so calls come in pairs, 0 then 2. A lone call for column 0 leaves the row open for
    // whatever comes next.
    auto valor = [&](TDBEdicao *&e, const char *nome, const char *campo, const QString &texto, int coluna) {
        rotulo(f, texto, linha, coluna);
        f->addWidget(edicao(e, nome, cab, QString::fromUtf8(campo)), linha, coluna + 1);
        if (coluna > 0)
            ++linha;
    };
    valor(edtTotitens, "edtTotitens", "TOTITENS", QStringLiteral("Valor bruto:"), 0);
    valor(edtDespesas, "edtDespesas", "DESPESAS", QStringLiteral("Outros:"), 2);
    valor(edtFrete, "edtFrete", "FRETE", QStringLiteral("Frete:"), 0);
    valor(edtSeguro, "edtSeguro", "SEGURO", QStringLiteral("Seguro:"), 2);
    valor(edtDescontos, "edtDescontos", "DESCONTO", QStringLiteral("Desconto:"), 0);
    // the items' inclusive discounts and the credit make it; it is not typed
    edtDescontos->setEnabled(false);
    valor(edtICMSSTINC, "edtICMSSTINC", "ICMSSTINC", QStringLiteral("ICMS ST"), 2);
    valor(edtIPIDespinc, "edtIPIDespinc", "IPIDESPINC", QStringLiteral("IPI despesas:"), 0);
    valor(edtValorlcto, "edtValorlcto", "VALORLCTO", QStringLiteral("Valor a receber"), 2);
    // This total and the amount due are results of the item and expense handlers, so typing over
    // them is not allowed.
    edtTotitens->setReadOnly(true);
    edtValorlcto->setReadOnly(true);
    auto *lblRatear = rotulo(f, QStringLiteral("Ratear desconto entre os itens"), linha, 0);
    lblRatear->setToolTip(QStringLiteral("Rateia o valor do desconto informado entre os itens"));
    edtDescontoRateado = new QLineEdit(this);
    edtDescontoRateado->setObjectName(QStringLiteral("edtDescontoRateado"));
    edtDescontoRateado->setToolTip(QStringLiteral("Informe aqui o valor total do desconto a ser rateado entre os itens"));
    {
        // The filter passes the typed character by reference to edtCalculoPercentual, which
        // swallows "%" and replaces the typed rate by an amount. It serves the three expenses and
        // the discount to spread.
        auto *filtro = new FiltroDaTeclaPercentual(this, [this](QObject *o, QChar &t) { edtCalculoPercentual(o, t); });
        for (QWidget *e : std::initializer_list<QWidget *>{edtFrete, edtSeguro, edtDespesas, edtDescontoRateado})
            if (e)
                e->installEventFilter(filtro);
    }
    f->addWidget(edtDescontoRateado, linha, 1);
    auto *btnRatearDesconto = new QPushButton(QStringLiteral("Ratear"), this);
    btnRatearDesconto->setObjectName(QStringLiteral("lblRatearDesconto"));
    // Passing the window as sender marks a click by the operator, which is what makes the method
    // ask before replacing discounts already given.
    connect(btnRatearDesconto, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedVenda::lblRatearDescontoClick"), [this] { lblRatearDescontoClick(this); }));
    f->addWidget(btnRatearDesconto, linha++, 2);
    valor(edtValor, "edtValor", "VALOR", QStringLiteral("Valor:"), 0);
    valor(edtDatavenc, "edtDatavenc", "DATAVENC", QStringLiteral("Vcto:"), 2);
    // Ticked stores "Q" and unticked "P", the same codes that CopiarParcelasCalculadas writes for
    // the first instalment.
    f->addWidget(caixa(cbxAVista, "cbxAVista", QStringLiteral("À &vista"), QStringLiteral("SITPGTO"), "Q", "P"), linha++, 1);
    rotulo(f, QStringLiteral("Outras parcelas"), linha++, 0);
    f->addWidget(grade(dbgVencimentos, "dbgVencimentos", &dtsPedvendaVC,
                       {QStringLiteral("DATAVENC\t12\tData"), QStringLiteral("VALOR\t12\tValor"),
                        QStringLiteral("HISTORICO\t30\tHistórico"), QStringLiteral("CODDOC\t6\tCódigo"),
                        QStringLiteral("NUMDOC\t9\tNúmero"), QStringLiteral("SERDOC\t4\tSérie"),
                        QStringLiteral("Sitpgto\t4\tSituação")}),
                 linha++, 0, 1, 4);
    f->setRowStretch(linha - 1, 1);
    f->addWidget(caixa(cbxVencimentoFixo, "cbxVencimentoFixo", QStringLiteral("Vencimentos iguais no atendimento"),
                       QStringLiteral("VencimentoFixo"), "S", "N"),
                 linha++, 0, 1, 2);
    valor(edtCodfis, "edtCodfis", "CODFIS", QStringLiteral("CFOP"), 0);

    // Entrega
    QGridLayout *e = pagina(tbsEntrega, "tbsEntrega", QStringLiteral("Entrega"));
    linha = 0;
    // Nineteen plain header fields without rules of their own in this class. No member keeps the
    // pointers, so code that needs one of these values reads the field and not the edit.
    for (const auto &[campo, texto] :
         {std::pair{"Transportadora", "Transportadora"}, std::pair{"VIATRANSP", "Via de transporte"}, std::pair{"ESPECIE", "Espécie"},
          std::pair{"TipoFrete", "Tipo de frete"}, std::pair{"RESPFRETE", "Responsável"}, std::pair{"MARCA", "Marca"},
          std::pair{"NUMEROVOLUME", "Número"}, std::pair{"PESOLIQ", "Peso líquido"}, std::pair{"PESOBRT", "Peso bruto"},
          std::pair{"QTDETRP", "Quantidade"}, std::pair{"ENDENT", "Logradouro"}, std::pair{"NUMENT", "Número"},
          std::pair{"COMPENT", "Complemento"}, std::pair{"BAIRROENT", "Bairro"}, std::pair{"CIDADEENT", "Município"},
          std::pair{"ESTADOENT", "UF"}, std::pair{"CEPENT", "CEP"}, std::pair{"FONEENT", "Telefone"}, std::pair{"Região", "Região"}}) {
        const QString nome = QString::fromUtf8(campo);
        // Ten rows to a column pair: entry 3 falls in row 3, columns 0 and 1, while entry 12 falls
        // in row 12 % 10 = 2, columns 2 and 3, since (12 / 10) * 2 = 2.
        rotulo(e, QString::fromUtf8(texto), linha % 10, (linha / 10) * 2);
        TDBEdicao *x = nullptr;
        e->addWidget(edicao(x, ("edt" + nome.toStdString()).c_str(), cab, nome), linha % 10, (linha / 10) * 2 + 1);
        ++linha;
    }
    e->setRowStretch(10, 1);

    // Classificação
    QGridLayout *c = pagina(tbsClassificacao, "tbsClassificacao", QStringLiteral("Classificação"));
    c->addWidget(grade(dbgCategorias, "dbgCategorias", &dtsPedvendaEV,
                       {QStringLiteral("CONTAEV\t20\tCategoria"), QStringLiteral("VALOR\t12\tValor")}),
                 0, 0, 1, 3);
    c->addWidget(grade(dbgCentrosDeCusto, "dbgCentrosDeCusto", &dtsPedvendaCC,
                       {QStringLiteral("CONTACC\t20\tCentro de Custo"), QStringLiteral("VALOR\t12\tValor")}),
                 1, 0, 1, 3);
    rotulo(c, QStringLiteral("Ratear"), 2, 0);
    edtRatear = new QLineEdit(this);
    edtRatear->setObjectName(QStringLiteral("edtRatear"));
    c->addWidget(edtRatear, 2, 1);
    auto *btnRatear = new QPushButton(QStringLiteral("Ratear"), this);
    btnRatear->setObjectName(QStringLiteral("btnRatear"));
    connect(btnRatear, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedVenda::btnRatearClick"), [this] { RatearCentrosPelaTabela(edtRatear->text()); }));
    c->addWidget(btnRatear, 2, 2);
    auto *btnDistribuir = new QPushButton(QStringLiteral("Distribuir conforme os produtos"), this);
    btnDistribuir->setObjectName(QStringLiteral("lblDistribuirCatConfProdutos"));
    connect(btnDistribuir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedVenda::lblDistribuirCatConfProdutosClick"),
                      [this] { lblDistribuirCatConfProdutosClick(this); }));
    c->addWidget(btnDistribuir, 3, 0, 1, 3);

    // Manutenção
    QGridLayout *m = pagina(tbsManutencao, "tbsManutencao", QStringLiteral("Manutenção"));
    rotulo(m, QStringLiteral("Situação:"), 0, 0);
    m->addWidget(edicao(edtSitped, "edtSitped", cab, QStringLiteral("SITPED")), 0, 1);
    rotulo(m, QStringLiteral("Data de baixa:"), 1, 0);
    m->addWidget(edicao(edtDataBaixa, "edtDataBaixa", cab, QStringLiteral("Data baixa")), 1, 1);
    rotulo(m, QStringLiteral("Controle de impressão:"), 2, 0);
    m->addWidget(edicao(edtSitimp, "edtSitimp", cab, QStringLiteral("SITIMP")), 2, 1);
    m->setRowStretch(3, 1);
    resize(900, 620);
}

// Reads a number without failing: a closed dataset, a missing column and a null all give 0, so
// sums need no tests of their own. A misspelt column also reads as 0, with no error to show it.
double TEdicaoPedVenda::Numero(db::Dataset &d, const char *campo) const
{
    const db::Field *f = d.isActive() ? d.findField(QString::fromUtf8(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Writes one header field, putting the record in edit first if necessary. While ligados_ is on,
// the write runs that field's handler, so callers that set several fields mute it first and
// recalculate once at the end. The header has to be open.
void TEdicaoPedVenda::Definir(const char *campo, const QVariant &valor)
{
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    TabelaEdicao.fieldByName(QString::fromUtf8(campo)).setValue(valor);
}

// Unit price, unit IPI and unit ST are each multiplied by the quantity and rounded before they are
// added. For 3 units at 10.50 with 1.05 of IPI and 2.00 of ST: 31.50 + 3.15 + 6.00 = 40.65.
// TotalizarItens rounds the same parts row by row, so the full count and the running total agree.
double TEdicaoPedVenda::ValorDoItem(double qtde, double valorVenda, double ipi, double valorST)
{
    return Arredondar(Arredondar(qtde * valorVenda) + Arredondar(qtde * ipi) + Arredondar(qtde * valorST));
}

// What the current item contributes to the header's TOTITENS, ICMSSTINC and FRETE. The ST is
// returned on its own although it is also inside valor, because the header keeps it in both
// places.
void TEdicaoPedVenda::ParteDoItem(double &valor, double &st, double &frete)
{
    const double q = Numero(qryPedvendaIT, "QTDE");
    valor = ValorDoItem(q, Numero(qryPedvendaIT, "VALORVENDA"), Numero(qryPedvendaIT, "IPI"), Numero(qryPedvendaIT, "ValorST"));
    st = Arredondar(q * Numero(qryPedvendaIT, "ValorST"));
    // Without freight by item the header's freight is typed by hand, and a share of 0 keeps the
    // item handlers from touching it.
    frete = fretePorItem_ ? Arredondar(q * Numero(qryPedvendaIT, "Frete")) : 0.0;
}

// Sets the base for the next difference. It runs before an item is altered and again after each
// change has been passed on.
void TEdicaoPedVenda::ExecutarAntesDeAlterarItem(QObject *)
{
    ParteDoItem(valorAntes_, stAntes_, freteAntes_);
}

// Passes the item's change to the header: old share out, new share in. With the price at 10 and
// the quantity going from 2 to 3, the base is 20 and the new share 30, so a TOTITENS of 100
// becomes 110. The caller must then run ExecutarAntesDeAlterarItem, or the next change would add
// the same difference again.
void TEdicaoPedVenda::ExecutarDepoisDeAlterarItem(QObject *)
{
    if (!TabelaEdicao.isActive())
        return;
    double v = 0, st = 0, fr = 0;
    ParteDoItem(v, st, fr);
    // Each total is judged separately, so that only the header fields that really changed are
    // written and put the record in edit.
    const bool total = std::abs(v - valorAntes_) > kToleranciaDeValor, icms = std::abs(st - stAntes_) > kToleranciaDeValor,
               frete = std::abs(fr - freteAntes_) > kToleranciaDeValor;
    if (!total && !icms && !frete)
        return;
    {
        // Muted so that each write does not start its own recalculation; one follows after the
        // block, when the totals are consistent.
        const TValorTemporario<bool> desligado(ligados_, false);
        if (total)
            Definir("TOTITENS", Arredondar(Numero(TabelaEdicao, "TOTITENS") - valorAntes_ + v));
        if (icms)
            Definir("ICMSSTINC", Arredondar(Numero(TabelaEdicao, "ICMSSTINC") - stAntes_ + st));
        if (frete)
            Definir("FRETE", Arredondar(Numero(TabelaEdicao, "FRETE") - freteAntes_ + fr));
    }
    // Freight is part of the expenses that carry IPI and ST, so a change in it starts one step
    // earlier. That path also ends in CalcularValorLancamento, by way of AtualizarICMSSTInc.
    if (frete)
        AtualizarIPIDespesas();
    else
        CalcularValorLancamento();
}

// Counts the items afresh into the six sums that the tax and discount steps read. The sums are
// cleared before the test, so a closed dataset leaves zeros and not the figures of an earlier
// order.
void TEdicaoPedVenda::TotalizarItens()
{
    SomaProdutos = SomaIPI = SomaST = SomaBaseICMS = SomaBaseST = SomaICMS = 0;
    if (!qryPedvendaIT.isActive())
        return;
    // An item being typed is posted so that its values count. A caller that must not end the
    // operator's editing has to test for it beforehand, as AtualizarIPIDespesas does.
    if (qryPedvendaIT.isEditing())
        qryPedvendaIT.post();
    const db::Bookmark marca = qryPedvendaIT.bookmark();
    qryPedvendaIT.disableControls();
    for (qryPedvendaIT.first(); !qryPedvendaIT.eof(); qryPedvendaIT.next()) {
        // The value, tax and base columns are per unit, so each is multiplied by the quantity and
        // rounded in its own row before it is added.
        const double q = Numero(qryPedvendaIT, "QTDE");
        SomaProdutos += Arredondar(q * Numero(qryPedvendaIT, "VALORVENDA"));
        SomaIPI += Arredondar(q * Numero(qryPedvendaIT, "IPI"));
        SomaST += Arredondar(q * Numero(qryPedvendaIT, "ValorST"));
        SomaBaseICMS += Arredondar(q * Numero(qryPedvendaIT, "BaseICMS"));
        SomaBaseST += Arredondar(q * Numero(qryPedvendaIT, "BaseICMSST"));
        SomaICMS += Arredondar(q * Numero(qryPedvendaIT, "ICMS"));
    }
    if (qryPedvendaIT.bookmarkValid(marca))
        qryPedvendaIT.gotoBookmark(marca);
    qryPedvendaIT.enableControls();
}

// Replaces the running differences by a full count when the operator leaves the items, then redoes
// the whole chain in order: discount, gross total, IPI on expenses, ST, amount due and
// instalments. Each step reads what the one before it wrote.
void TEdicaoPedVenda::dbgItensExit(QObject *)
{
    if (!TabelaEdicao.isActive() || !qryPedvendaIT.isActive())
        return;
    TotalizarItens();
    // Has to come before the ST step, which subtracts DESCONTO from the expenses that carry tax.
    CalcularDescontoDoPedido();
    const TValorTemporario<bool> desligado(ligados_, false);
    Definir("TOTITENS", Arredondar(SomaProdutos + SomaIPI + SomaST));
    AtualizarIPIDespesas();
    AtualizarICMSSTInc();
    CalcularValorLancamento();
    // Switched on by hand before the guard ends. CopiarParcelasCalculadas clears the field
    // handlers and links them again only if the flag was on, so with it off the form would stay
    // without handlers after new instalments were made.
    ligados_ = true;
    ValorLctoAlterado();
}

// Spreads the items' average IPI rate over freight, insurance and other expenses. With products of
// 100, IPI of 10 and expenses of 20, the result is 20 * 10 / 100 = 2. Without products the result
// is 0, which also avoids dividing by zero.
void TEdicaoPedVenda::AtualizarIPIDespesas()
{
    if (!TabelaEdicao.isActive())
        return;
    // the sums as the items stand, unless an item is being typed
    if (qryPedvendaIT.isActive() && !qryPedvendaIT.isEditing())
        TotalizarItens();
    const double despesas = Numero(TabelaEdicao, "FRETE") + Numero(TabelaEdicao, "SEGURO") + Numero(TabelaEdicao, "DESPESAS");
    double ipi = SomaProdutos > kToleranciaDeValor ? Arredondar(despesas * SomaIPI / SomaProdutos) : 0.0;
    // The flag comes from LerCliente; for such a customer the expenses carry no IPI, whatever the
    // items hold.
    if (ClienteNaoContribuinteIPI)
        ipi = 0;
    // An equal value is not written, so an untouched header is not put in edit just by being
    // recalculated.
    if (std::abs(ipi - Numero(TabelaEdicao, "IPIDESPINC")) > kToleranciaDeValor) {
        const TValorTemporario<bool> desligado(ligados_, false);
        Definir("IPIDESPINC", ipi);
    }
    // Called even when the IPI stayed the same, because a change of freight or insurance alters
    // the ST base as well.
    AtualizarICMSSTInc();
}

// Adds to the items' ST the part owed on expenses. It uses the sums of the last TotalizarItens and
// does not count again, so those have to be current.
void TEdicaoPedVenda::AtualizarICMSSTInc()
{
    if (!TabelaEdicao.isActive())
        return;
    // The discount lowers the expenses here, so this figure may be negative, and the ST on
    // expenses with it.
    const double d = Numero(TabelaEdicao, "FRETE") + Numero(TabelaEdicao, "SEGURO") + Numero(TabelaEdicao, "DESPESAS") -
                     Numero(TabelaEdicao, "DESCONTO");
    const double ipi = Numero(TabelaEdicao, "IPIDESPINC");
    // Two ratios taken from the items: ST base for each unit of ICMS base plus IPI, and ST for
    // each unit of ST base. With bases of 100 and 154, IPI of 10 and ST of 15.40 they are 1.4 and
    // 0.1. Expenses of 20 with 2 of IPI then add 22 * 1.4 * 0.1 = 3.08, making 18.48. A divisor
    // near zero gives a ratio of 0.
    const double r1 = SomaBaseICMS + SomaIPI > kToleranciaDeValor ? SomaBaseST / (SomaBaseICMS + SomaIPI) : 0.0;
    const double r2 = SomaBaseST > kToleranciaDeValor ? SomaST / SomaBaseST : 0.0;
    const double despesasInclusas = Arredondar((d + ipi) * r1 * r2);
    double st = Arredondar(SomaST) + despesasInclusas;
    // A large discount could push the sum below zero; the order's ST stops at 0.
    if (st < kToleranciaDeValor)
        st = 0;
    {
        const TValorTemporario<bool> desligado(ligados_, false);
        // A null is filled even when the result is 0, so that once this step has run the column
        // holds a number.
        if (std::abs(Numero(TabelaEdicao, "ICMSSTDespesasInclusas") - despesasInclusas) > kToleranciaDeValor ||
            TabelaEdicao.fieldByName(QStringLiteral("ICMSSTDespesasInclusas")).isNull())
            Definir("ICMSSTDespesasInclusas", despesasInclusas);
        // with no item read yet the running difference of the item hooks stands
        if (qryPedvendaIT.isActive() && !qryPedvendaIT.isEmpty() && std::abs(st - Numero(TabelaEdicao, "ICMSSTINC")) > kToleranciaDeValor)
            Definir("ICMSSTINC", st);
    }
    CalcularValorLancamento();
}

// Works out the amount due. It is given the ST on expenses and not ICMSSTINC, because the items'
// own ST is already inside TOTITENS and would otherwise be counted twice.
void TEdicaoPedVenda::CalcularValorLancamento()
{
    if (!TabelaEdicao.isActive())
        return;
    db::Dataset &t = TabelaEdicao;
    const double valor = ValorLctoDoPedVenda(Numero(t, "TOTITENS"), Numero(t, "FRETE"), Numero(t, "DESCONTO"), Numero(t, "SEGURO"),
                                             Numero(t, "DESPESAS"), Numero(t, "IPIDESPINC"), Numero(t, "ICMSSTDespesasInclusas"));
    // An unchanged amount ends the chain here. Without this, each recalculation would rescale the
    // instalments and overwrite amounts the operator had set.
    if (std::abs(valor - Numero(t, "VALORLCTO")) < kToleranciaDeValor && !t.fieldByName(QStringLiteral("VALORLCTO")).isNull())
        return;
    {
        const TValorTemporario<bool> desligado(ligados_, false);
        Definir("VALORLCTO", valor);
    }
    // The write above was muted, so the follow-up is called directly. A caller that muted the
    // handlers itself gets the new amount only and has to see to the instalments on its own.
    if (ligados_)
        ValorLctoAlterado();
}

// Brings instalments, categories and cost centres in line with a new amount due. Existing
// instalments are rescaled with their dates kept; with none, a positive amount has them calculated
// from the operation; with none and no amount nothing is made.
void TEdicaoPedVenda::ValorLctoAlterado()
{
    if (!TabelaEdicao.isActive())
        return;
    const double total = Numero(TabelaEdicao, "VALORLCTO");
    // The first instalment lives in the header's VALOR and the others in qryPedvendaVC, so both
    // places have to be looked at.
    const bool temParcelas = Numero(TabelaEdicao, "VALOR") > kToleranciaDeValor || (qryPedvendaVC.isActive() && !qryPedvendaVC.isEmpty());
    try {
        if (temParcelas) {
            ReajustarParcelas();
        } else if (total > kToleranciaDeValor) {
            // The base date follows the "Base dos vencimentos" box: delivery for "2", emission for
            // anything else.
            const bool entrega = TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString() == u"2";
            const QDate base = TabelaEdicao.fieldByName(entrega ? QStringLiteral("ENTREGA") : QStringLiteral("DATAEMI")).value().toDate();
            CalculaVencimentos->DefinirDados(TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).asString(), base, total, false, 0);
            CalculaVencimentos->CalcularParcelas();
            CopiarParcelasCalculadas();
        }
        // Both splits have to keep adding up to the amount due. The values before and after are
        // compared, so rows that already fit are not edited again.
        for (db::Dataset *d : {&qryPedvendaEV, &qryPedvendaCC}) {
            std::vector<double> valores = ValoresDe(*d);
            const std::vector<double> antes = valores;
            ReajustarDistribuicao(valores, total);
            if (valores != antes)
                EscreverValores(*d, valores);
        }
    } catch (const std::exception &e) {
        // Shown and not thrown on, because this runs inside field handlers: the change that led
        // here stands, and the remaining controls are still refreshed.
        MensagemErro(QString::fromUtf8(e.what()));
    }
    AtualizarControlesFinanceiros();
}

// Rescales the instalments to the new amount. The first comes from the header and the rest from
// the detail; they are handed over together so that the shares are worked out over all of them.
void TEdicaoPedVenda::ReajustarParcelas()
{
    double primeira = Numero(TabelaEdicao, "VALOR");
    std::vector<double> outras = ValoresDe(qryPedvendaVC);
    double soma = primeira;
    for (double v : outras)
        soma += v;
    // There is no proportion to keep when the instalments add up to nothing, so they stay as they
    // are.
    if (soma <= kToleranciaDeValor)
        return;
    ReajustarParcelasDoPedVenda(primeira, outras, Numero(TabelaEdicao, "VALORLCTO"));
    const TValorTemporario<bool> desligado(ligados_, false);
    Definir("VALOR", primeira);
    // Written by position, which holds because nothing has altered the rows since ValoresDe read
    // them a few lines above.
    EscreverValores(qryPedvendaVC, outras);
}

// Moves the due dates by whole days, backwards when dias is negative. Instalments without a date
// are left without one. The amounts do not change, so the handlers stay muted.
void TEdicaoPedVenda::DeslocarVencimentos(int dias)
{
    if (dias == 0 || !TabelaEdicao.isActive())
        return;
    const TValorTemporario<bool> desligado(ligados_, false);
    db::Field &vencimento = TabelaEdicao.fieldByName(QStringLiteral("DATAVENC"));
    if (!vencimento.isNull())
        Definir("DATAVENC", QDateTime(vencimento.value().toDate().addDays(dias), QTime()));
    // The place is kept and the grid held still, so the operator does not see the selection run
    // down the list.
    const db::Bookmark marca = qryPedvendaVC.bookmark();
    qryPedvendaVC.disableControls();
    for (qryPedvendaVC.first(); !qryPedvendaVC.eof(); qryPedvendaVC.next()) {
        db::Field &data = qryPedvendaVC.fieldByName(QStringLiteral("DATAVENC"));
        if (data.isNull())
            continue;
        qryPedvendaVC.edit();
        data.setValue(QDateTime(data.value().toDate().addDays(dias), QTime()));
        qryPedvendaVC.post();
    }
    if (qryPedvendaVC.bookmarkValid(marca))
        qryPedvendaVC.gotoBookmark(marca);
    qryPedvendaVC.enableControls();
}

// Replaces the instalments by those of CalculaVencimentos. The first goes into the header and each
// later one becomes a row: three instalments of 100 give VALOR 100 and two rows.
void TEdicaoPedVenda::CopiarParcelasCalculadas()
{
    const std::vector<itmVcto> &parcelas = CalculaVencimentos->Parcelas;
    // Read before DesabilitarAgregados switches the flag off, so that the handlers are linked
    // again only if they were linked on entry.
    const bool ligados = ligados_;
    DesabilitarAgregados();
    try {
        EsvaziarDataset(qryPedvendaVC);
        if (!parcelas.empty()) {
            Definir("VALOR", parcelas.front().Valor);
            Definir("DATAVENC", QDateTime(parcelas.front().Vencimento, QTime()));
            Definir("SITPGTO", parcelas.front().Quitada ? QStringLiteral("Q") : QStringLiteral("P"));
            for (size_t i = 1; i < parcelas.size(); ++i) {
                qryPedvendaVC.append();
                qryPedvendaVC.fieldByName(QStringLiteral("VALOR")).setValue(parcelas[i].Valor);
                qryPedvendaVC.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(parcelas[i].Vencimento, QTime()));
                // Empty texts are not written, so the field keeps whatever a new row starts with.
                if (!parcelas[i].CodDoc.isEmpty())
                    qryPedvendaVC.fieldByName(QStringLiteral("CODDOC")).setValue(parcelas[i].CodDoc);
                if (!parcelas[i].Situacao.isEmpty())
                    qryPedvendaVC.fieldByName(QStringLiteral("Sitpgto")).setValue(parcelas[i].Situacao);
                if (!parcelas[i].Historico.isEmpty())
                    qryPedvendaVC.fieldByName(QStringLiteral("HISTORICO")).setValue(parcelas[i].Historico);
                qryPedvendaVC.post();
            }
            // Back to the top, because the appends left the cursor on the last instalment.
            qryPedvendaVC.first();
        } else {
            // No instalments at all: amount, date and payment status go back to those of an order
            // that has none, so that nothing of the earlier schedule stays in the header.
            Definir("VALOR", 0.0);
            TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).clear();
            Definir("SITPGTO", QStringLiteral("P"));
        }
    } catch (const std::exception &e) {
        // Caught here so that the lines below are reached even after a failure; otherwise the form
        // would go on with its handlers cleared.
        MensagemErro(QString::fromUtf8(e.what()));
    }
    if (ligados)
        ReabilitarAgregados(false);
    AtualizarControlesFinanceiros();
}

void TEdicaoPedVenda::AtualizarControlesFinanceiros()
{
    if (!TabelaEdicao.isActive())
        return;
    // The absolute value is used, so a negative amount also opens the instalments for editing and
    // only zero closes them.
    const bool comValor = std::abs(Numero(TabelaEdicao, "VALORLCTO")) > kToleranciaDeValor;
    dbgVencimentos->setEnabled(comValor);
    edtValor->setEnabled(comValor);
    // For this customer AtualizarIPIDespesas sets the field to 0 at each recalculation, so a typed
    // value would not last.
    edtIPIDespinc->setReadOnly(ClienteNaoContribuinteIPI);
    AtualizarRotuloDoHistorico();
}

void TEdicaoPedVenda::AtualizarRotuloDoHistorico()
{
    if (!TabelaEdicao.isActive())
        return;
    // Tests for null, not for empty text. EditarObservacoes stores an emptied note as null, and
    // that is what turns the red label off again.
    const bool temObservacoes = !TabelaEdicao.fieldByName(QStringLiteral("Observações")).isNull();
    lblHistorico->setText(temObservacoes ? QStringLiteral("Histórico (ver observações, clique F4)") : QStringLiteral("Histórico"));
    lblHistorico->setStyleSheet(temObservacoes ? QStringLiteral("color: red") : QString());
}

// Rebuilds the category split from the items: adds up their values by the category of the product,
// then scales the result to the amount due. What was classified by hand is discarded.
void TEdicaoPedVenda::DistribuirCategoriasConformeProdutos()
{
    const double total = Numero(TabelaEdicao, "VALORLCTO");
    if (total < kToleranciaDeValor) {
        // This same setting lets AntesDeGravarRegistro accept an order of no value, so here the
        // button does nothing instead of complaining.
        if (PersonalizacaoCliente(31))
            return;
        throw EErro(QStringLiteral("Valor não foi definido"));
    }
    // An item still being typed is posted, so it takes part with its latest values.
    if (qryPedvendaIT.isEditing())
        qryPedvendaIT.post();
    EsvaziarDataset(qryPedvendaEV);
    // the category of each item's product: its own, else its group's; read for all the products
    // at once
    const db::Bookmark marca = qryPedvendaIT.bookmark();
    qryPedvendaIT.disableControls();
    std::vector<std::pair<qint64, double>> valoresDosItens;
    QStringList produtos;
    for (qryPedvendaIT.first(); !qryPedvendaIT.eof(); qryPedvendaIT.next()) {
        const double q = Numero(qryPedvendaIT, "QTDE");
        const double valor = ValorDoItem(q, Numero(qryPedvendaIT, "VALORVENDA"), Numero(qryPedvendaIT, "IPI"), Numero(qryPedvendaIT, "ValorST"));
        // Items worth nothing have no share to classify, so their product is not even looked up.
        if (valor <= kToleranciaDeValor)
            continue;
        const qint64 produto = qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).asLargeInt();
        valoresDosItens.emplace_back(produto, valor);
        // whole numbers of the program's own, never typed text
        const QString n = QString::number(produto);
        if (!produtos.contains(n))
            produtos << n;
    }
    if (qryPedvendaIT.bookmarkValid(marca))
        qryPedvendaIT.gotoBookmark(marca);
    qryPedvendaIT.enableControls();
    QHash<qint64, QString> categoriaDoProduto;
    // Products are looked up in blocks of 500 to bound the length of each IN list: 1200 different
    // products take three queries, of 500, 500 and 200.
    for (qsizetype inicio = 0; inicio < produtos.size(); inicio += 500) {
        db::Dataset categoria(QStringLiteral("qryBuscarCategoriaDoProduto"));
        categoria.setConnection(&ModuloDados->Empresa);
        categoria.setLockType(db::LockType::ReadOnly);
        categoria.setSql(QStringLiteral("select r.NUMREF, coalesce(r.CONTAEV, t.CONTAEV) from REF r left join TIPREF t on t.TIPREF = r.TIPREF "
                                        "where r.NUMREF in (%1)")
                             .arg(produtos.mid(inicio, 500).join(u',')));
        categoria.open();
        for (; !categoria.eof(); categoria.next())
            categoriaDoProduto.insert(categoria.field(0).asLargeInt(), categoria.field(1).asString().trimmed());
    }
    // A product without a category leaves its share for the operator to classify: the mask
    // without its dots is no category, and an order saved on it could not be posted.
    std::vector<std::pair<QString, double>> categorias;
    // dosItens adds up all the valued items and classificado only those whose product has a
    // category; the ratio of the two decides how much of the order may be distributed.
    double dosItens = 0, classificado = 0;
    for (const auto &[produto, valor] : valoresDosItens) {
        dosItens += valor;
        const QString codigo = categoriaDoProduto.value(produto);
        if (codigo.isEmpty())
            continue;
        classificado += valor;
        // One row per category, in the order in which the items first mention them, with the
        // values of repeated categories added together.
        auto it = std::find_if(categorias.begin(), categorias.end(), [&](const auto &c) { return c.first == codigo; });
        if (it == categorias.end())
            categorias.emplace_back(codigo, valor);
        else
            it->second += valor;
    }
    // With items of 60 in one category and 40 in none, and an amount due of 110 because of
    // freight, the target is 110 * 60 / 100 = 66. The other 44 stay unclassified.
    std::vector<double> valores;
    for (const auto &c : categorias)
        valores.push_back(c.second);
    // freight, expenses and discounts follow the classified items' part of the order
    ReajustarDistribuicao(valores, dosItens > kToleranciaDeValor ? Arredondar(total * classificado / dosItens) : total);
    // Both lists have the same length and order, since valores was filled from categorias just
    // above.
    for (size_t i = 0; i < categorias.size(); ++i) {
        qryPedvendaEV.append();
        qryPedvendaEV.fieldByName(QStringLiteral("CONTAEV")).setValue(categorias[i].first);
        qryPedvendaEV.fieldByName(QStringLiteral("VALOR")).setValue(valores[i]);
        qryPedvendaEV.post();
    }
    qryPedvendaEV.first();
}

void TEdicaoPedVenda::lblDistribuirCatConfProdutosClick(QObject *)
{
    DistribuirCategoriasConformeProdutos();
}

// Splits the amount due among cost centres by the percentages of a stored table. An empty code is
// refused, and an order without value is refused too unless the zero-value setting is on.
void TEdicaoPedVenda::RatearCentrosPelaTabela(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        throw EErro(QStringLiteral("Rateio não foi definido"));
    const double total = Numero(TabelaEdicao, "VALORLCTO");
    if (total <= 0) {
        if (PersonalizacaoCliente(31))
            return;
        throw EErro(QStringLiteral("Valor não foi definido"));
    }
    // Read in full into memory first, so that the shares are worked out from the complete list of
    // centres.
    db::Dataset tabela(QStringLiteral("qryRateio"));
    tabela.setConnection(&ModuloDados->Empresa);
    tabela.setLockType(db::LockType::ReadOnly);
    tabela.setSql(QStringLiteral("select [Centro de Custos], Porcentual from RatPorcentuais where [Código] = :CODIGO "
                                 "order by [Centro de Custos]"));
    tabela.paramByName(QStringLiteral("CODIGO")).setValue(codigo.trimmed());
    std::vector<LinhaDeRateio> linhas;
    try {
        tabela.open();
        for (; !tabela.eof(); tabela.next())
            linhas.push_back({tabela.field(0).asString(), tabela.field(1).asFloat()});
    } catch (const std::exception &e) {
        MensagemErro(QString::fromUtf8(e.what()));
        // A failed read ends here, before the present split has been touched.
        return;
    }
    // The old split is dropped only now that the table has been read. A code without lines gets
    // this far too and loses the old split.
    EsvaziarDataset(qryPedvendaCC);
    for (const ParcelaDoRateio &p : RatearPorTabela(linhas, total)) {
        qryPedvendaCC.append();
        qryPedvendaCC.fieldByName(QStringLiteral("CONTACC")).setValue(p.CentroDeCusto);
        qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).setValue(p.Valor);
        qryPedvendaCC.post();
    }
}

// Spreads a total discount over the items as a unit discount in DescontoItem, in proportion to
// their unit price. A null sender means a call by program, which skips the question.
void TEdicaoPedVenda::lblRatearDescontoClick(QObject *sender)
{
    TotalizarItens();
    const double total = Numero(TabelaEdicao, "TOTITENS");
    if (total <= kToleranciaDeValor || qryPedvendaIT.isEmpty())
        return;
    if (sender && Numero(TabelaEdicao, "DESCONTO") > kToleranciaDeValor &&
        Perguntar(QStringLiteral(" O rateio do valor informado irá substituir os valores que tenham sido previamente informados no "
                                 "campo Desconto incluso dos itens. Deseja continuar?"),
                  pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    const double desconto = TextoParaNumero(edtDescontoRateado->text());
    double resta = desconto;
    // For these two customer types IPI belongs to the base of the discount, both in each item's
    // price and in the total it is divided by.
    const bool comIPI = AplicacaoDoCliente == u"A" || AplicacaoDoCliente == u"C";
    const double n = comIPI ? total : total - SomaIPI;
    const db::Bookmark marca = qryPedvendaIT.bookmark();
    qryPedvendaIT.disableControls();
    for (qryPedvendaIT.first(); !qryPedvendaIT.eof(); qryPedvendaIT.next()) {
        const double base = Numero(qryPedvendaIT, "VALORVENDA") + (comIPI ? Numero(qryPedvendaIT, "IPI") : 0.0);
        // With a discount of 30, a total of 300 and a unit price of 50, each unit gets 30 * 50 /
        // 300 = 5, so an item of 2 units takes 10. Cutting off after six decimals, and not
        // rounding, keeps a share from being rounded up; the rest is settled below.
        const double u = n > kToleranciaDeValor ? TruncarCasas(desconto * base / n, 6) : 0.0;
        // an inclusive discount that stays as it was changes no tax: the item is left alone
        if (std::abs(Numero(qryPedvendaIT, "DescontoItem") - u) > kToleranciaDeValor) {
            // With the handlers on, this write runs DescontoInclusoAlterado, so each item passes
            // the discount limit and has its taxes worked out again. A refusal there throws and
            // ends the spread.
            qryPedvendaIT.edit();
            qryPedvendaIT.fieldByName(QStringLiteral("DescontoItem")).setValue(u);
            qryPedvendaIT.post();
        }
        // Subtracts what the item really takes, quantity times unit discount, whether or not it
        // had to be written.
        resta -= Numero(qryPedvendaIT, "QTDE") * u;
    }
    if (std::abs(resta) > kToleranciaDeValor) {
        // The last item takes what is left. Dividing by its quantity turns the remainder into a
        // unit discount that gives the whole of it back; a last item without quantity cannot take
        // any.
        qryPedvendaIT.last();
        const double q = Numero(qryPedvendaIT, "QTDE");
        if (q > kToleranciaDeValor) {
            qryPedvendaIT.edit();
            qryPedvendaIT.fieldByName(QStringLiteral("DescontoItem")).setValue(Numero(qryPedvendaIT, "DescontoItem") + resta / q);
            qryPedvendaIT.post();
        }
    }
    if (qryPedvendaIT.bookmarkValid(marca))
        qryPedvendaIT.gotoBookmark(marca);
    qryPedvendaIT.enableControls();
    // the order's discount is the spread total, with the credit it abates
    dbgItensExit(nullptr);
    if (qryPedvendaIT.bookmarkValid(marca))
        qryPedvendaIT.gotoBookmark(marca);
}

// Turns a percentage typed in an expense field into an amount when "%" is pressed. Any other key
// passes through untouched.
void TEdicaoPedVenda::edtCalculoPercentual(QObject *edicao, QChar &tecla)
{
    if (tecla != u'%' || !TabelaEdicao.isActive())
        return;
    // Emptying the character, which came by reference, stops the sign itself from being typed into
    // the field.
    tecla = QChar();
    auto *linha = qobject_cast<QLineEdit *>(edicao);
    if (!linha)
        return;
    // The rate applies to the items without their ST. With TOTITENS of 1100 and ST of 100, typing
    // 5 and "%" gives 5 * 1000 / 100 = 50.
    const double valor = Arredondar(TextoParaNumero(linha->text()) * (Numero(TabelaEdicao, "TOTITENS") - SomaST) / 100);
    if (linha == edtDescontoRateado) {
        // only shown: the spread takes it
        linha->setText(QLocale().toString(valor, 'f', 2));
        return;
    }
    // Any edit other than freight and insurance ends up in DESPESAS, so another field given the
    // key filter would need a branch of its own.
    const char *campo = linha == edtFrete ? "FRETE" : linha == edtSeguro ? "SEGURO" : "DESPESAS";
    // Goes through the field and not the edit's text, so the handlers recalculate IPI, ST and the
    // amount due at once.
    Definir(campo, valor);
}

// The place takes part in the tax rules, the stock shown and the default cost centre, so a change
// of place refreshes all three.
void TEdicaoPedVenda::LocalAlterado()
{
    // The cached tax context was read for the old place. Clearing the flag makes the next tax
    // calculation read it again; items already on the order are not recalculated here.
    contextoFiscal_.UFDoLocal.clear();
    contextoLido_ = false;
    MostrarEstoqueDisponivel();
    // the place's cost centre, when the order has none yet
    const QString local = TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString().trimmed();
    // A split that exists, or is being typed, is the operator's own and is not added to.
    if (local.isEmpty() || !qryPedvendaCC.isActive() || !qryPedvendaCC.isEmpty() || qryPedvendaCC.isEditing())
        return;
    db::Dataset l(QStringLiteral("qryContaCCDoLocal"));
    l.setConnection(&ModuloDados->Empresa);
    l.setLockType(db::LockType::ReadOnly);
    l.setSql(QStringLiteral("select CONTACC from LOCAL where LOCAL = :LOCAL"));
    l.paramByName(QStringLiteral("LOCAL")).setValue(local);
    l.open();
    if (l.isEmpty() || l.field(0).asString().trimmed().isEmpty())
        return;
    qryPedvendaCC.append();
    qryPedvendaCC.fieldByName(QStringLiteral("CONTACC")).setValue(l.field(0).asString().trimmed());
    // The single centre carries the whole amount when there is one. Before that, VALOR is left
    // unset.
    if (Numero(TabelaEdicao, "VALORLCTO") > kToleranciaDeValor)
        qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).setValue(Numero(TabelaEdicao, "VALORLCTO"));
    qryPedvendaCC.post();
}

// Asks the pricing procedure for the item's gross price. The net price, discount and taxes then
// follow through the field handlers. It does nothing unless the item is in edit and the handlers
// are on, so copied rows keep their own prices.
void TEdicaoPedVenda::BuscarPrecoDoItem(const QString &campo)
{
    if (!ligados_ || !qryPedvendaIT.isActive() || !qryPedvendaIT.isEditing() || !TabelaEdicao.isActive())
        return;
    // a quantity change never replaces a price the item has
    if (campo.compare(u"QTDE", Qt::CaseInsensitive) == 0 && !qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).isNull())
        return;
    const QVariant produto = qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value();
    // Without a product there is nothing to price.
    if (produto.isNull())
        return;
    db::Dataset &p = stpBuscarPrecoVenda;
    // The inputs that come from the order, or under a fixed name from the item. The other input
    // parameters are filled further down from item fields of the same name, so a new pricing
    // characteristic needs no change here.
    const std::pair<const char *, QVariant> entradas[] = {
        {"Numref", produto},
        {"Data", TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value()},
        {"Operacao", TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).value()},
        {"Cliente", TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value()},
        {"Qtde", qryPedvendaIT.fieldByName(QStringLiteral("QTDE")).value()},
        {"Local", TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value()},
    };
    for (const auto &[nome, valor] : entradas)
        p.paramByName(QString::fromLatin1(nome)).setValue(valor);
    // the colour and the characteristics that price the item, by their own names
    for (db::Param &parametro : p.params())
        if (parametro.direction() == db::ParamDirection::Input && std::none_of(std::begin(entradas), std::end(entradas), [&](const auto &e) {
                return parametro.name().compare(QString::fromLatin1(e.first), Qt::CaseInsensitive) == 0;
            }))
            if (const db::Field *f = qryPedvendaIT.findField(parametro.name()))
                parametro.setValue(f->value());
    p.execProc();
    // Writing ValorBruto starts ValorBrutoOuDescontoAlterado, which sets VALORVENDA. A null result
    // becomes 0.
    qryPedvendaIT.fieldByName(QStringLiteral("ValorBruto")).setValue(p.paramByName(QStringLiteral("Preco")).value().toDouble());
}

// Tells whether a discount may stand: at once for an operator with a free hand or for no discount,
// then by the operator's and product's limit, and last by an authoriser's consent. On refusal
// limite holds the maximum allowed, or -1 when an authoriser was named who may not grant it.
bool TEdicaoPedVenda::DescontoAutorizado(double desconto, double base, bool incluso, double &limite)
{
    limite = 0;
    if (descontoLiberado_ || desconto < kToleranciaDeValor)
        return true;
    // When no maximum is found, the limit is taken as 0.
    limite = LerDescontoMaximo(ModuloDados->Empresa, qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value(),
                               ModuloDados->ObterNomeOperador())
                 .DescontoMaximo()
                 .value_or(0);
    if (!DescontoAlemDoLimite(desconto, base, limite))
        return true;
    // Three outcomes are needed: empty when nobody authorised, false for somebody without the
    // right, true for consent. The caller's message depends on which of the first two it was.
    std::optional<bool> liberado;
    // When this function is set it answers in place of the window, so the same rule can run
    // without a dialog.
    if (PedirAutorizadorDoDesconto) {
        liberado = PedirAutorizadorDoDesconto(PedidoDeAutorizacaoDoDesconto(incluso));
    } else {
        TPedeAutorizador prompt(this);
        prompt.Direito = QStringLiteral("Desconto na venda");
        prompt.DefinirMensagem(PedidoDeAutorizacaoDoDesconto(incluso));
        // A window closed without acceptance, or without an operator found, leaves liberado empty,
        // which counts as no authoriser and not as a refusal by one.
        if (prompt.exec() == QDialog::Accepted && prompt.qryOperador.isActive() && !prompt.qryOperador.isEmpty()) {
            const db::Field *f = prompt.qryOperador.findField(QStringLiteral("DescontoVendaLiberado"));
            liberado = f && f->asString().trimmed().toUpper() == u"S";
        }
    }
    if (liberado && *liberado)
        return true;
    // the refusal's message tells which: no authoriser, or one who may not grant it
    limite = liberado ? -1 : limite;
    return false;
}

// Keeps VALORVENDA equal to gross price less unit discount: 100 with 10 off gives 90. Setting it
// then starts ValorVendaAlterado.
void TEdicaoPedVenda::ValorBrutoOuDescontoAlterado()
{
    if (!qryPedvendaIT.isEditing())
        return;
    const double bruto = Numero(qryPedvendaIT, "ValorBruto"), desconto = Numero(qryPedvendaIT, "Desconto");
    // A discount equal to the gross price passes; only one that exceeds it beyond the tolerance is
    // refused.
    if (desconto - bruto > kToleranciaDeValor)
        throw EErro(QStringLiteral("O desconto deve ser menor que o valor bruto"));
    double limite = 0;
    if (!DescontoAutorizado(desconto, bruto, false, limite)) {
        // Reset before the error is raised, so that the refused discount does not stay in the row.
        // With the handlers on, the reset runs this method again with 0, which is accepted and
        // brings the net price back to the gross.
        qryPedvendaIT.fieldByName(QStringLiteral("Desconto")).setValue(0.0);
        throw EErro(limite < 0 ? RecusaDoAutorizadorSemLiberacao(false)
                               : RecusaSemAutorizador(qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value(), limite));
    }
    qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).setValue(bruto - desconto);
}

// Returns two facts about the product's group: the discount percentage this customer has for it,
// and whether the group takes part in the credit deduction. A missing product or group gives 0 and
// false.
std::pair<double, bool> TEdicaoPedVenda::GrupoDoClienteParaOProduto(const QVariant &produto)
{
    const QVariant cliente = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    if (produto.isNull())
        return {0.0, false};
    db::Dataset g(QStringLiteral("qryGrupoDoCliente"));
    g.setConnection(&ModuloDados->Empresa);
    g.setLockType(db::LockType::ReadOnly);
    g.setSql(QStringLiteral("select g.DESCONTO, t.AbateCredito from REF r left join TIPREF t on t.TIPREF = r.TIPREF "
                            "left join grupcli g on g.TIPREF = r.TIPREF and g.cliente = :CLIENTE where r.NUMREF = :NUMREF"));
    // A null customer is sent as 0, so that the group's credit flag can still be read when no
    // customer has been chosen.
    g.paramByName(QStringLiteral("CLIENTE")).setValue(cliente.isNull() ? QVariant(0) : cliente);
    g.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    g.open();
    if (g.isEmpty())
        return {0.0, false};
    return {g.field(0).asFloat(), g.field(1).asString().trimmed().toUpper() == u"S"};
}

// Derives the inclusive discount from the new net price and sees that the taxes are worked out
// again.
void TEdicaoPedVenda::ValorVendaAlterado()
{
    if (!qryPedvendaIT.isEditing())
        return;
    const double venda = Numero(qryPedvendaIT, "VALORVENDA");
    // The customer's agreement comes first; the percentage of the product's group is looked up
    // only when there is none, which also saves a query.
    double percentual = PercentualDoConvenio;
    if (percentual <= kToleranciaDeValor)
        percentual = GrupoDoClienteParaOProduto(qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value()).first;
    // 5 percent on a price of 90 gives an inclusive discount of 4.50 per unit.
    const double incluso = percentual > kToleranciaDeValor ? percentual * venda / 100 : 0.0;
    db::Field &campo = qryPedvendaIT.fieldByName(QStringLiteral("DescontoItem"));
    // The two branches make sure that the taxes follow in either case. An unchanged discount is
    // not written and so starts no handler, which is why the calculation is then called directly.
    if (campo.isNull() || std::abs(campo.asFloat() - incluso) > kToleranciaDeValor)
        campo.setValue(incluso); // its change recomputes the taxes
    else
        CalcularImpostosDoItem();
}

// Checks the inclusive discount against the limit and, when it stands, recalculates the item's
// taxes, since it is one of the inputs of that calculation.
void TEdicaoPedVenda::DescontoInclusoAlterado()
{
    if (!qryPedvendaIT.isEditing())
        return;
    double limite = 0;
    if (!DescontoAutorizado(Numero(qryPedvendaIT, "DescontoItem"), Numero(qryPedvendaIT, "VALORVENDA"), true, limite)) {
        const QString mensagem = RecusaDoAutorizadorSemLiberacao(true);
        // Muted so that writing zeros does not come back into this method for each row.
        const TValorTemporario<bool> desligado(ligados_, false);
        qryPedvendaIT.fieldByName(QStringLiteral("DescontoItem")).setValue(0.0);
        // where the spread is done every inclusive discount and the order's go
        if (pgcInfo->currentWidget() == tbsFinanceira) {
            // The current row has to be posted before the cursor moves on to the others.
            qryPedvendaIT.post();
            qryPedvendaIT.disableControls();
            for (qryPedvendaIT.first(); !qryPedvendaIT.eof(); qryPedvendaIT.next()) {
                qryPedvendaIT.edit();
                qryPedvendaIT.fieldByName(QStringLiteral("DescontoItem")).setValue(0.0);
                qryPedvendaIT.post();
            }
            qryPedvendaIT.enableControls();
            Definir("DESCONTO", 0.0);
            // Puts the operator back at the amount that was refused, ready to type a smaller one.
            edtDescontoRateado->setFocus();
        }
        throw EErro(mensagem);
    }
    CalcularImpostosDoItem();
}

// Hands the item's prices and rates to the tax rules and writes the results back. The row must be
// in edit; otherwise the call is ignored.
void TEdicaoPedVenda::CalcularImpostosDoItem()
{
    if (!qryPedvendaIT.isActive() || !qryPedvendaIT.isEditing() || !TabelaEdicao.isActive())
        return;
    // read once for the order's place and customer; their changes ask for it again
    if (!contextoLido_) {
        contextoFiscal_ = LerContextoFiscalDaVenda(TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value(),
                                                   TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value());
        contextoLido_ = true;
    }
    // The item's values are copied out before the calculation, so that the rules work on one fixed
    // set while the writes below run handlers.
    ItemDaVenda item;
    item.NUMREF = qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).asLargeInt();
    item.CODICMS = qryPedvendaIT.fieldByName(QStringLiteral("CODICMS")).asString();
    item.VALORVENDA = Numero(qryPedvendaIT, "VALORVENDA");
    item.DescontoItem = Numero(qryPedvendaIT, "DescontoItem");
    item.IPI = Numero(qryPedvendaIT, "IPI");
    item.ALIQICMS = Numero(qryPedvendaIT, "ALIQICMS");
    item.REDICMS = Numero(qryPedvendaIT, "REDICMS");
    item.MVA = Numero(qryPedvendaIT, "MVA");
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    // The result also says whether IPI and ST are to be written at all; where it says no, the
    // values in the row stay.
    const ImpostosDoItemDaVenda r = CalcularImpostosDoItemDaVenda(consultas, contextoFiscal_, item);
    // IPI and ST move the header through their own handlers
    if (r.EscreveIPI)
        qryPedvendaIT.fieldByName(QStringLiteral("IPI")).setValue(r.IPI);
    if (r.Impostos.EscreveST)
        qryPedvendaIT.fieldByName(QStringLiteral("ValorST")).setValue(r.Impostos.ValorST);
    // These three are not in kCamposDoItem, so writing them does not move the header. They reach
    // it when TotalizarItens next adds them up for the ST on expenses.
    qryPedvendaIT.fieldByName(QStringLiteral("ICMS")).setValue(r.Impostos.ICMS);
    qryPedvendaIT.fieldByName(QStringLiteral("BaseICMS")).setValue(r.Impostos.BaseICMS);
    qryPedvendaIT.fieldByName(QStringLiteral("BaseICMSST")).setValue(r.Impostos.BaseICMSST);
}

// Fills a row from its newly chosen product: delivery date, cost, commission, tax data, then
// price, characteristics and stock.
void TEdicaoPedVenda::ProdutoAlterado()
{
    if (!qryPedvendaIT.isEditing())
        return;
    const QVariant produto = qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value();
    if (produto.isNull())
        return;
    db::Field &entrega = qryPedvendaIT.fieldByName(QStringLiteral("ENTREGA"));
    const db::Field &entregaDoPedido = TabelaEdicao.fieldByName(QStringLiteral("ENTREGA"));
    // The order's delivery date is only a default; a date already given to the item stays.
    if (entrega.isNull() && !entregaDoPedido.isNull())
        entrega.setValue(QDateTime(entregaDoPedido.value().toDate(), QTime()));
    db::Dataset r(QStringLiteral("qryProduto"));
    r.setConnection(&ModuloDados->Empresa);
    r.setLockType(db::LockType::ReadOnly);
    r.setSql(QStringLiteral("select VALTABEXT, PERCCOM, CODICMS, MVA from REF where NUMREF = :NUMREF"));
    r.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    r.open();
    if (!r.isEmpty()) {
        qryPedvendaIT.fieldByName(QStringLiteral("VALORCUSTO")).setValue(r.field(0).value());
        // The commission is taken only where the column exists and is still empty, so one typed by
        // hand survives a change of product.
        if (db::Field *perccom = qryPedvendaIT.findField(QStringLiteral("PERCCOM"));
            perccom && perccom->isNull() && r.field(1).asFloat() > kToleranciaDeValor)
            perccom->setValue(r.field(1).value());
        // the product's ICMS between the local's state and the customer's
        if (!contextoLido_) {
            contextoFiscal_ = LerContextoFiscalDaVenda(TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value(),
                                                       TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value());
            contextoLido_ = true;
        }
        tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
        const DadosICMSDoItemDaVenda icms = BuscarDadosICMSDoItemDaVenda(consultas, contextoFiscal_, produto.toLongLong());
        qryPedvendaIT.fieldByName(QStringLiteral("ALIQICMS")).setValue(icms.ALIQICMS);
        qryPedvendaIT.fieldByName(QStringLiteral("REDICMS")).setValue(icms.REDICMS);
        // When the rules between the two states supply the data, their code and margin are used;
        // otherwise those of the product's own record.
        qryPedvendaIT.fieldByName(QStringLiteral("CODICMS")).setValue(icms.PorEstados ? icms.CODICMS : r.field(2).value());
        qryPedvendaIT.fieldByName(QStringLiteral("MVA")).setValue(icms.PorEstados ? icms.MVA : r.field(3).value());
        if (icms.PorEstados)
            for (const auto &[campo, valor] : {std::pair{"CSOSN", icms.CSOSN},
                                               std::pair{"AliquotaCargaTributaria", QVariant(icms.AliquotaCargaTributaria)}})
                if (db::Field *f = qryPedvendaIT.findField(QString::fromLatin1(campo)))
                    f->setValue(valor);
    }
    // The price comes after the tax fields on purpose: setting it starts the chain that ends in
    // CalcularImpostosDoItem, which reads ALIQICMS, REDICMS, CODICMS and MVA from the row. In the
    // opposite order the taxes would be worked out with the old product's rates.
    BuscarPrecoDoItem(QStringLiteral("NUMREF"));
    AbrirCaracteristicasDoProduto();
    MostrarEstoqueDisponivel();
}

// Works out the order's discount from the items' inclusive discounts plus the customer's credit,
// and keeps the credit part apart for the save.
void TEdicaoPedVenda::CalcularDescontoDoPedido()
{
    if (!TabelaEdicao.isActive() || !qryPedvendaIT.isActive())
        return;
    // The walk below moves the cursor, so a row in edit has to be posted first.
    if (qryPedvendaIT.isEditing())
        qryPedvendaIT.post();
    const bool comConvenio = PercentualDoConvenio > kToleranciaDeValor;
    const QVariant cliente = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    double porcentagem = 0, disponivel = 0;
    // Credit is deducted only when the company uses it, there is a customer and no agreement
    // applies; an agreement and the credit do not add up.
    const bool abater = abaterCredito_ && !comConvenio && !cliente.isNull();
    if (abater) {
        db::Dataset c(QStringLiteral("qryPorcAbatCredito"));
        c.setConnection(&ModuloDados->Empresa);
        c.setLockType(db::LockType::ReadOnly);
        c.setSql(QStringLiteral("select coalesce(PorcAbatCredito, 0) from CLIENTE where CLIENTE = :CLIENTE"));
        c.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
        c.open();
        porcentagem = c.isEmpty() ? 0.0 : c.field(0).asFloat();
        // The order's own number goes along with the customer, as it does when the credit is
        // checked again in GravarCreditoAbatido.
        disponivel = CreditoDisponivelDoCliente(ModuloDados->Empresa, cliente, TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).value());
    }
    std::vector<ItemDoDescontoDoPedido> itens;
    const db::Bookmark marca = qryPedvendaIT.bookmark();
    qryPedvendaIT.disableControls();
    // The last value tells whether the item's group takes credit. The conditions before it are
    // tested first, so the query for each item runs only when there is a credit rate to apply.
    for (qryPedvendaIT.first(); !qryPedvendaIT.eof(); qryPedvendaIT.next())
        itens.push_back({Numero(qryPedvendaIT, "QTDE"), Numero(qryPedvendaIT, "DescontoItem"), Numero(qryPedvendaIT, "VALORVENDA"),
                         abater && porcentagem > kToleranciaDeValor &&
                             GrupoDoClienteParaOProduto(qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value()).second});
    if (qryPedvendaIT.bookmarkValid(marca))
        qryPedvendaIT.gotoBookmark(marca);
    qryPedvendaIT.enableControls();
    const DescontoDoPedido d = sales::CalcularDescontoDoPedido(itens, comConvenio, abater, porcentagem, disponivel);
    // Kept in a member because DESCONTO holds the two parts as one sum, from which the credit
    // could not be told later.
    creditoAbatido_ = d.Credito;
    if (comConvenio || std::abs(Numero(TabelaEdicao, "DESCONTO") - d.Total()) > kToleranciaDeValor)
        Definir("DESCONTO", d.Total());
}

// Records the credit used by this order. It runs within the save, after the order has its number,
// and an error here makes the save fail.
void TEdicaoPedVenda::GravarCreditoAbatido()
{
    if (!abaterCredito_)
        return;
    const QVariant numped = TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).value();
    const QVariant cliente = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    // read again inside the save: another order of the customer may have spent the credit
    if (creditoAbatido_ > kToleranciaDeValor) {
        // The reservation comes before the reading, so that the balance is compared only after the
        // customer's credit has been claimed for this save.
        ReservarCreditoDoCliente(ModuloDados->Empresa, cliente);
        const double disponivel = CreditoDisponivelDoCliente(ModuloDados->Empresa, cliente, numped);
        if (creditoAbatido_ - disponivel > kToleranciaDeValor)
            throw EErro(RecusaDoCreditoDisponivel(cliente, std::max(0.0, disponivel)));
    }
    // The old record is deleted even when no credit is used any more, and a new one is written
    // only if there is some. Saving the same order again thus replaces its debit and does not add
    // a second one.
    db::Dataset apagar(QStringLiteral("qryExcluirDEBCLIPV"));
    apagar.setConnection(&ModuloDados->Empresa);
    apagar.setSql(QStringLiteral("delete from DEBCLIPV where PedVenda = :NUMPED"));
    apagar.paramByName(QStringLiteral("NUMPED")).setValue(numped);
    apagar.execSQL();
    if (creditoAbatido_ <= kToleranciaDeValor)
        return;
    db::Dataset gravar(QStringLiteral("qryIncluirDEBCLIPV"));
    gravar.setConnection(&ModuloDados->Empresa);
    gravar.setSql(QStringLiteral("insert into DEBCLIPV (PedVenda, VALOR) values (:NUMPED, :VALOR)"));
    gravar.paramByName(QStringLiteral("NUMPED")).setValue(numped);
    gravar.paramByName(QStringLiteral("VALOR")).setValue(creditoAbatido_);
    gravar.execSQL();
}

// Takes the date that the next change of DATAEMI is measured from.
void TEdicaoPedVenda::ExecutarAntesDeAlterarDataemi(QObject *)
{
    dataEmiAntes_ = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate() : QDate();
}

// Moves the due dates by as many days as the emission date moved: five days later adds five to
// each. It does so only when they count from the emission, and not when either date is missing, so
// filling in a first date moves nothing.
void TEdicaoPedVenda::ExecutarDepoisDeAlterarDataemi(QObject *)
{
    if (!TabelaEdicao.isActive())
        return;
    const QDate agora = TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate();
    // due dates that count from the emission follow it
    if (dataEmiAntes_.isValid() && agora.isValid() && TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString() != u"2")
        DeslocarVencimentos(int(dataEmiAntes_.daysTo(agora)));
    // The new date becomes the base even when nothing was moved; otherwise the next change would
    // count the same days again.
    dataEmiAntes_ = agora;
}

// Reads what the calculations need to know of the customer. Everything is cleared first, so that
// no customer, or one not found, leaves neutral values and not those of the customer before.
void TEdicaoPedVenda::LerCliente()
{
    ClienteNaoContribuinteIPI = false;
    AplicacaoDoCliente.clear();
    contextoLido_ = false;
    // The agreement belongs to new orders. For an existing order it is neither read nor cleared
    // here; TabelaEdicaoAfterOpen sets it to 0 when the order is opened.
    if (TabelaEdicao.state() == db::DatasetState::Insert)
        PercentualDoConvenio = 0;
    const QVariant cliente = TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value() : QVariant();
    if (cliente.isNull())
        return;
    db::Dataset q(QStringLiteral("qryBuscarInfoCliente"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select ContribuinteIPI, APLICACAO from CLIENTE where CLIENTE = :CLIENTE"));
    q.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    q.open();
    if (q.isEmpty())
        return;
    // Only an explicit "N" removes the IPI; a null or blank column leaves the customer as a
    // contributor.
    ClienteNaoContribuinteIPI = q.field(0).asString().trimmed() == u"N";
    AplicacaoDoCliente = q.field(1).asString().trimmed().toUpper();
    contextoLido_ = false;
    // a new order takes its customer's agreement; the items' prices then take it
    if (TabelaEdicao.state() == db::DatasetState::Insert) {
        db::Dataset c(QStringLiteral("qryConvenio"));
        c.setConnection(&ModuloDados->Empresa);
        c.setLockType(db::LockType::ReadOnly);
        c.setSql(QStringLiteral("select v.Desconto from [Convênio] v inner join CLIENTE c on v.[Número] = c.[Convênio] "
                                "where c.CLIENTE = :CLIENTE"));
        c.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
        c.open();
        // A customer without an agreement gets 0, which makes ValorVendaAlterado fall back on the
        // product group's percentage.
        PercentualDoConvenio = c.isEmpty() ? 0.0 : c.field(0).asFloat();
    }
}

// Declares the event to the script compiler, after the base class has declared its own. The second
// argument is a variable the script may set, and VerificarClienteEmAtraso reads it.
void TEdicaoPedVenda::RegistrarEventosDeScript()
{
    TEdicaoBase::RegistrarEventosDeScript();
    if (CompiladorPascal)
        CompiladorPascal->AcrescentarEvento(QStringLiteral("AoAbrirTelaClientesEmAtraso"),
                                            QStringLiteral("Cliente=integer,\"Executado=var bool\""), this,
                                            QStringLiteral("Ao abrir tela de clientes em atraso"));
}

// Opens the overdue window only when three things hold: the script event sets its second argument
// to true, the company parameter is "S", and the check finds something for this customer.
void TEdicaoPedVenda::VerificarClienteEmAtraso()
{
    const db::Field &campo = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE"));
    if (campo.isNull())
        return;
    const int cliente = campo.asInteger();
    // without a user program that asks for it the window never opens
    QVariantList argumentos{cliente, false};
    // The list goes by pointer so that the script can change its second value, which starts as
    // false.
    ExecutarEventoDeScript(QStringLiteral("AoAbrirTelaClientesEmAtraso"), &argumentos, false);
    if (argumentos.size() < 2 || !argumentos[1].toBool() || TextoDoParametro("GerenciarClientesEmAtraso") != u"S")
        return;
    if (!TConsultaClientesEmAtraso::Verificar(cliente))
        return;
    TConsultaClientesEmAtraso atrasos(this);
    if (atrasos.Executar(cliente, true)) {
        if (ui::runModal(&atrasos) != QDialog::Accepted)
            MensagemAdvertencia(QStringLiteral("Este cliente possui débitos em atraso"));
        // The release is only kept for now. AposGravarRegistro stores it with the order's number,
        // which a new order does not have at this point.
        LiberacaoDeAtraso.Guardar(atrasos.Liberacao);
    }
}

// Fills the header's blanks from the customer's record when the customer changes, and adds the
// customer's seller if there is none yet.
void TEdicaoPedVenda::CopiarPadroesDoCliente()
{
    db::Dataset &t = TabelaEdicao;
    const QVariant cliente = t.fieldByName(QStringLiteral("CLIENTE")).value();
    if (cliente.isNull())
        return;
    const auto vazio = [&t](const char *c) { return t.fieldByName(QString::fromUtf8(c)).asString().trimmed().isEmpty(); };
    // A seller row being typed counts as a seller, so the default does not push in beside it.
    const bool semVendedores = qryPedVendaVnd.isActive() && qryPedVendaVnd.isEmpty() && !qryPedVendaVnd.isEditing();
    // a header the operator has filled takes nothing, not even the delivery address
    if (!(vazio("OPERACAO") || semVendedores || vazio("Transportadora") || vazio("CODFIS") || (producao_ && vazio("Grupo")) ||
          vazio("ENDENT") || t.fieldByName(QStringLiteral("Responsável")).isNull()))
        return;
    db::Dataset c(QStringLiteral("qryBuscarInfoCliente"));
    c.setConnection(&ModuloDados->Empresa);
    c.setLockType(db::LockType::ReadOnly);
    c.setSql(QStringLiteral("select * from CLIENTE where CLIENTE = :CLIENTE"));
    c.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    c.open();
    if (!t.isEditing())
        t.edit();
    for (const PadraoDoCliente &p : PadroesDoCliente()) {
        db::Field &destino = t.fieldByName(QString::fromUtf8(p.Campo));
        const db::Field *origem = c.isEmpty() ? nullptr : c.findField(QString::fromUtf8(p.Origem));
        // Fields with this rule follow the customer strictly: the old value goes even if the new
        // customer has nothing to put there, so nothing of the previous customer stays behind.
        if (p.Quando == QuandoDoCliente::Sempre) {
            if (origem && !origem->isNull())
                destino.setValue(origem->value());
            else
                destino.clear();
            continue;
        }
        if (!origem || origem->isNull())
            continue;
        // Two notions of free: one rule accepts only a null, the other also a blank text. What the
        // operator has typed stays under both.
        const bool livre = p.Quando == QuandoDoCliente::Nulo ? destino.isNull() : destino.asString().trimmed().isEmpty();
        if (livre)
            destino.setValue(origem->value());
    }
    // Appended with the default share of 100 percent from onNewRecord, so the order has one
    // complete seller.
    if (semVendedores && !c.isEmpty())
        if (const db::Field *v = c.findField(QStringLiteral("Vendedor")); v && !v->isNull()) {
            qryPedVendaVnd.append();
            qryPedVendaVnd.fieldByName(QStringLiteral("Vendedor")).setValue(v->value());
            qryPedVendaVnd.post();
        }
}

// Resets everything the window remembers of the previous order each time the header is opened,
// whether or not an order was found.
void TEdicaoPedVenda::TabelaEdicaoAfterOpen()
{
    if (TabelaEdicao.isEmpty()) {
        pgcInfo->setEnabled(true);
    } else {
        const QString situacao = TabelaEdicao.fieldByName(QStringLiteral("SITPED")).asString().trimmed();
        bool bloqueado = false;
        // Orders with status "B" or "C" are shown but locked in entry mode. In maintenance mode
        // neither test applies, and they open for editing.
        if (modo_ == 1 && situacao == u"B") {
            MensagemErro(QStringLiteral("Pedido já está baixado"));
            bloqueado = true;
        } else if (modo_ == 1 && situacao == u"C") {
            MensagemErro(QStringLiteral("Pedido está cancelado"));
            bloqueado = true;
        }
        pgcInfo->setEnabled(!bloqueado);
    }
    // The base for the check at saving: AntesDeGravarRegistro examines the customer only if it
    // differs from this one. With no record it is 0, so the customer of a new order is examined.
    clienteCarregado_ = TabelaEdicao.isEmpty() ? 0 : TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).asInteger();
    valorAntes_ = stAntes_ = freteAntes_ = 0;
    dataEmiAntes_ = TabelaEdicao.isEmpty() ? QDate() : TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate();
    PercentualDoConvenio = 0;
    LerCliente();
    creditoAbatido_ = 0;
    if (abaterCredito_ && !TabelaEdicao.isEmpty()) {
        // The credit stored with the order is taken back into memory. If it started at 0, saving
        // the order without touching its items would make GravarCreditoAbatido delete the debit
        // while DESCONTO still included it.
        db::Dataset d(QStringLiteral("qryDEBCLIPV"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select VALOR from DEBCLIPV where PedVenda = :NUMPED"));
        d.paramByName(QStringLiteral("NUMPED")).setValue(TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).value());
        d.open();
        creditoAbatido_ = d.isEmpty() ? 0.0 : d.field(0).asFloat();
    }
    // The handlers sit on the field objects, so they are linked again after each opening. During
    // construction the constructor does this itself once the details are open as well.
    if (Inicializado)
        LigarEventosDosCampos();
}

// Ties each field to the step that depends on it. set puts one handler on a field, so linking
// twice does not run a step twice. The flag goes on only at the end.
void TEdicaoPedVenda::LigarEventosDosCampos()
{
    if (!TabelaEdicao.isActive())
        return;
    // A closed dataset or a column the table does not have is passed over without error, since
    // this also runs while some details are closed.
    auto ligar = [](db::Dataset &d, const char *campo, std::function<void()> f) {
        if (db::Field *c = d.isActive() ? d.findField(QString::fromUtf8(campo)) : nullptr)
            c->onChange.set([f](db::Field &) { f(); });
    };
    // The flag is tested when the field changes, not when it is linked. That is how a short-lived
    // guard on ligados_ can mute the handlers without removing them.
    auto seLigado = [this](std::function<void()> f) {
        return [this, f] {
            if (ligados_)
                f();
        };
    };
    // Start of the chain: an expense leads to IPIDESPINC, then ICMSSTINC, then VALORLCTO, and from
    // there to instalments and splits. Each step mutes its own writes and calls the next one
    // directly.
    for (const char *c : {"FRETE", "SEGURO", "DESPESAS", "DESCONTO"})
        ligar(TabelaEdicao, c, seLigado([this] { AtualizarIPIDespesas(); }));
    ligar(TabelaEdicao, "IPIDESPINC", seLigado([this] { AtualizarICMSSTInc(); }));
    for (const char *c : {"ICMSSTINC", "TOTITENS"})
        ligar(TabelaEdicao, c, seLigado([this] { CalcularValorLancamento(); }));
    ligar(TabelaEdicao, "VALORLCTO", seLigado([this] { ValorLctoAlterado(); }));
    // The blanks are filled first, then the tax flags and the agreement are read, and the overdue
    // window comes last, so that a dialog opens over a header that is already complete.
    ligar(TabelaEdicao, "CLIENTE", seLigado([this] {
              CopiarPadroesDoCliente();
              LerCliente();
              VerificarClienteEmAtraso();
          }));
    ligar(TabelaEdicao, "DATAEMI", seLigado([this] { ExecutarDepoisDeAlterarDataemi(); }));
    // Not subject to the flag, because it only repaints a label and touches no amounts.
    ligar(TabelaEdicao, "Observações", [this] { AtualizarRotuloDoHistorico(); });
    ligar(TabelaEdicao, "LOCAL", seLigado([this] { LocalAlterado(); }));
    // the net price follows the gross price and the unit discount, within the limit
    for (const char *c : {"ValorBruto", "Desconto"})
        ligar(qryPedvendaIT, c, seLigado([this] { ValorBrutoOuDescontoAlterado(); }));
    ligar(qryPedvendaIT, "DescontoItem", seLigado([this] { DescontoInclusoAlterado(); }));
    ligar(qryPedvendaIT, "NUMREF", seLigado([this] { ProdutoAlterado(); }));
    // an item's change moves the header by its difference, then the new values are the base
    for (const char *c : kCamposDoItem) {
        const QString campo = QString::fromLatin1(c);
        ligar(qryPedvendaIT, c, seLigado([this, campo] {
                  if (campo == u"VALORVENDA")
                      ValorVendaAlterado();
                  else if (campo == u"QTDE")
                      BuscarPrecoDoItem(campo);
                  // Comes after the price steps, which may themselves have changed IPI, ST or the
                  // price. Those inner changes have already moved the header and set a new base,
                  // so only what is still missing is added here.
                  ExecutarDepoisDeAlterarItem();
                  ExecutarAntesDeAlterarItem();
              }));
    }
    ligados_ = true;
}

// Removes the handlers altogether, unlike a guard on ligados_, which only mutes them. The lists
// must cover the fields linked above; the handler of "Observações" is left because it changes no
// data.
void TEdicaoPedVenda::DesligarEventosDosCampos()
{
    ligados_ = false;
    for (const char *c : {"FRETE", "SEGURO", "DESPESAS", "DESCONTO", "IPIDESPINC", "ICMSSTINC", "TOTITENS", "VALORLCTO", "CLIENTE",
                          "DATAEMI", "LOCAL"})
        if (db::Field *f = TabelaEdicao.isActive() ? TabelaEdicao.findField(QString::fromUtf8(c)) : nullptr)
            f->onChange.clear();
    for (const char *c : kCamposDoItem)
        if (db::Field *f = qryPedvendaIT.isActive() ? qryPedvendaIT.findField(QString::fromUtf8(c)) : nullptr)
            f->onChange.clear();
    for (const char *c : {"ValorBruto", "Desconto", "DescontoItem", "NUMREF"})
        if (db::Field *f = qryPedvendaIT.isActive() ? qryPedvendaIT.findField(QString::fromUtf8(c)) : nullptr)
            f->onChange.clear();
}

// The argument is ignored: each call links the handlers to whatever fields are open at the moment.
void TEdicaoPedVenda::ReabilitarAgregados(bool)
{
    LigarEventosDosCampos();
}

void TEdicaoPedVenda::DesabilitarAgregados()
{
    DesligarEventosDosCampos();
}

void TEdicaoPedVenda::AbrirNovoregistro()
{
    TEdicaoBase::AbrirNovoregistro();
    if (TabelaEdicao.state() == db::DatasetState::Insert) {
        // The date comes from the server, so orders from workstations with differing clocks follow
        // one calendar.
        db::Field &emissao = TabelaEdicao.fieldByName(QStringLiteral("DATAEMI"));
        {
            // Two guards with different jobs: the first keeps a date set by the program from
            // counting as a change by the operator, the second keeps the date handler from moving
            // due dates.
            TValorTemporario ignorando(IgnorarAlteracoes, true);
            const TValorTemporario<bool> desligado(ligados_, false);
            emissao.setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime()));
        }
        // The date is known only now and cannot be among the fixed defaults, so it is recorded as
        // this record's default here.
        GuardarValorPadrao(emissao);
        // Set by hand, because the muted handler did not do it; the first date the operator types
        // is then measured from today's.
        dataEmiAntes_ = emissao.value().toDate();
    }
    valorAntes_ = stAntes_ = freteAntes_ = 0;
    clienteCarregado_ = 0;
}

// Stops the save with a message when the set-up failed. The same flag makes AntesDeGravarRegistro
// throw, for saves that reach it by another way.
bool TEdicaoPedVenda::PodeGravar()
{
    if (erroNaConstrucao_) {
        MensagemErro(QStringLiteral("A janela não foi iniciada corretamente e o pedido não pode ser gravado: ") + erroDaConstrucao_);
        return false;
    }
    return TEdicaoBase::PodeGravar();
}

// Last checks before the save. Rows in edit are posted, the order is tested as a whole, then a
// changed customer is examined, and the sellers come at the end. Any refusal is thrown and ends
// the save.
void TEdicaoPedVenda::AntesDeGravarRegistro()
{
    // Copies for AposFalhaAoGravar: reopening the header during a save that then fails would reset
    // both values in TabelaEdicaoAfterOpen.
    creditoAoGravar_ = creditoAbatido_;
    convenioAoGravar_ = PercentualDoConvenio;
    if (erroNaConstrucao_)
        throw EErro(QStringLiteral("A janela não foi iniciada corretamente e o pedido não pode ser gravado: ") + erroDaConstrucao_);
    for (db::Dataset *d : {&qryPedvendaIT, &qryPedvendaVC, &qryPedvendaEV, &qryPedvendaCC, &qryPedVendaVnd})
        if (d->isActive() && d->isEditing())
            d->post();
    // The values are gathered into a plain structure so that the rules work without the form.
    // ValoresDe returns a closed detail as an empty list, the same as one without rows.
    DadosDaVerificacaoPedVenda v;
    v.ValorLcto = Numero(TabelaEdicao, "VALORLCTO");
    v.AceitaValorZero = PersonalizacaoCliente(31);
    v.Categorias = ValoresDe(qryPedvendaEV);
    v.CentrosDeCusto = ValoresDe(qryPedvendaCC);
    v.PrimeiraParcela = Numero(TabelaEdicao, "VALOR");
    v.Parcelas = ValoresDe(qryPedvendaVC);
    v.TemDataEmi = !TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).isNull();
    v.TemLocal = !TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).asString().trimmed().isEmpty();
    v.TemOperacao = !TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).asString().trimmed().isEmpty();
    v.TemCliente = !TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).isNull();
    v.VendedorObrigatorio = vendedorObrigatorio_;
    v.Vendedores = qryPedVendaVnd.isActive() ? qryPedVendaVnd.recordCount() : 0;
    if (auto r = VerificarPedVenda(v)) {
        TDBEdicao *foco = r->Campo == CampoDaRecusa::DataEmi  ? edtDataemi
                          : r->Campo == CampoDaRecusa::Local    ? edtLocal
                          : r->Campo == CampoDaRecusa::Operacao ? edtOperacao
                          : r->Campo == CampoDaRecusa::Cliente  ? edtCliente
                                                                : nullptr;
        if (foco) {
            // The four fields concerned are on this page, which has to be in front before one of
            // them can take the focus.
            pgcInfo->setCurrentWidget(tbsPrincipal);
            foco->setFocus();
        }
        throw EErro(r->Mensagem);
    }
    const int cliente = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).asInteger();
    // An unchanged customer is not examined again, so a correction to an old order is not held up
    // because the customer was suspended later.
    if (cliente != clienteCarregado_) {
        ClienteDoPedVenda c;
        c.Numero = cliente;
        db::Dataset q(QStringLiteral("qryBuscarInfoCliente"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        // The latest sale leaves this order out; otherwise an order already stored would make its
        // own customer look active.
        q.setSql(QStringLiteral("select c.Suspenso, (select max(p.DATAEMI) from PEDVENDA p where p.CLIENTE = :C1 and p.NUMPED <> :NUMPED) "
                                "from CLIENTE c where c.CLIENTE = :C2"));
        q.paramByName(QStringLiteral("C1")).setValue(cliente);
        q.paramByName(QStringLiteral("C2")).setValue(cliente);
        q.paramByName(QStringLiteral("NUMPED")).setValue(TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger());
        q.open();
        if (!q.isEmpty()) {
            c.Suspenso = q.field(0).asString().trimmed() == u"S";
            if (!q.field(1).isNull())
                c.UltimaVenda = q.field(1).value().toDate();
        }
        const AvisosDoCliente avisos = VerificarClienteDoPedVenda(c, creditoMinimo_, limiteParaInativo_, ModuloDados->ObterDataServidor());
        // The warnings are shown first, even when a refusal follows, so that the operator learns
        // everything there is to know about the customer.
        for (const QString &a : avisos.Avisos)
            MensagemAdvertencia(a);
        if (!avisos.Recusa.isEmpty())
            throw EErro(avisos.Recusa);
    }
    if (auto r = VerificarVendedoresDoPedVenda(v))
        throw EErro(r->Mensagem);
}

// For production orders it clears the stored components during the save. They are made again from
// the items as they now stand, once the items have been written.
void TEdicaoPedVenda::AoGravarRegistro()
{
    TEdicaoBase::AoGravarRegistro();
    if (!producao_)
        return;
    if (TabelaEdicao.state() == db::DatasetState::Insert)
        TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Produção"));
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    // A new order may not have its number yet, and then it has no components to delete.
    if (numero >= 1) {
        db::Dataset d(QStringLiteral("qryExcluirComponentes"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("delete from pedvendait where numped=:NUMPED and componenteDe is not null"));
        d.paramByName(QStringLiteral("NUMPED")).setValue(numero);
        d.execSQL();
    }
}

// Components can be made only once the items are stored, because their quantities are calculated
// by queries on the item's row. Hence the wait for the items' detail and no other.
void TEdicaoPedVenda::AposAtualizarDetalhe(db::Dataset &detalhe)
{
    TEdicaoBase::AposAtualizarDetalhe(detalhe);
    if (producao_ && &detalhe == &qryPedvendaIT)
        GerarComponentes();
}

// Makes the component rows of a production order: for each item it finds the formulas of the
// product and colour, puts the variables in, works out the quantity and adds a row tied to the
// item. One bad formula ends the whole run with an error.
void TEdicaoPedVenda::GerarComponentes()
{
    // the stored components are gone (AoGravarRegistro); the dataset is made to show that
    qryPedvendaITComposto.close();
    qryPedvendaITComposto.open();
    db::Dataset formulas(QStringLiteral("qryFormulas"));
    formulas.setConnection(&ModuloDados->Empresa);
    formulas.setLockType(db::LockType::ReadOnly);
    // The columns are read by position further down: component, group, colour, formula and
    // accessory. The group is that of the item's product, not of the component. Null and empty
    // colours are treated alike, so an item without colour finds the formulas without one.
    formulas.setSql(QStringLiteral("select f.Produto, r.TIPREF as Grupo, f.Cor, f.[Fórmula], f.[Acessório] from FORMULA f "
                                   "inner join REF r on r.NUMREF = f.NUMREF where f.NUMREF = :NUMREF "
                                   "and coalesce(f.CORREF, '') = coalesce(:COR, '') order by f.ID"));
    db::Dataset variaveis(QStringLiteral("qryVariavel"));
    variaveis.setConnection(&ModuloDados->Empresa);
    variaveis.setLockType(db::LockType::ReadOnly);
    variaveis.setSql(QStringLiteral("select VARIAVEL, FORMCOMP from VARIAVEL where TIPREF = :GRUPO"));
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    const db::Bookmark marca = qryPedvendaIT.bookmark();
    qryPedvendaIT.disableControls();
    // Shared by the normal and the failing way out, so that the grid is released and back on its
    // row before an error goes on.
    const auto restaurar = [&] {
        if (qryPedvendaIT.bookmarkValid(marca))
            qryPedvendaIT.gotoBookmark(marca);
        qryPedvendaIT.enableControls();
    };
    try {
        for (qryPedvendaIT.first(); !qryPedvendaIT.eof(); qryPedvendaIT.next()) {
            const QVariant item = qryPedvendaIT.fieldByName(QStringLiteral("Id_item")).value();
            const QVariant produto = qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).value();
            formulas.close();
            formulas.paramByName(QStringLiteral("NUMREF")).setValue(produto);
            formulas.paramByName(QStringLiteral("COR")).setValue(qryPedvendaIT.fieldByName(QStringLiteral("COR")).value());
            formulas.open();
            for (; !formulas.eof(); formulas.next()) {
                // Variables are replaced inside parentheses to keep the arithmetic right: with L
                // standing for 10+5, "L*2" becomes "(10+5)*2", which is 30, while without them it
                // would be 20. They are replaced one after another, so a name inside an inserted
                // text is replaced too if its variable comes later.
                QString expressao = formulas.field(3).asString();
                variaveis.close();
                variaveis.paramByName(QStringLiteral("GRUPO")).setValue(formulas.field(1).value());
                variaveis.open();
                // a variable is a whole name of the formula, never part of a longer one or a column
                for (; !variaveis.eof(); variaveis.next())
                    expressao.replace(QRegularExpression(QStringLiteral("(?<![\\w.\\[])%1(?![\\w\\]])")
                                                             .arg(QRegularExpression::escape(variaveis.field(0).asString().trimmed())),
                                                         QRegularExpression::CaseInsensitiveOption),
                                      u'(' + variaveis.field(1).asString() + u')');
                const QString componente = formulas.field(0).asString();
                // stored text read as one expression of one select, nothing more
                const QVariant qtde = QuantidadeDaExpressao(expressao, item);
                // Only an invalid result means failure. A quantity of 0 is valid and still makes a
                // row.
                if (!qtde.isValid())
                    throw EErro(QStringLiteral("Erro na expressão {%1} usada no cálculo da quantidade para o componente %2 do produto %3: %4")
                                    .arg(expressao, componente, produto.toString(), erroDaExpressao_));
                qryPedvendaITComposto.append();
                qryPedvendaITComposto.fieldByName(QStringLiteral("NUMPED")).setValue(numero);
                qryPedvendaITComposto.fieldByName(QStringLiteral("NUMREF")).setValue(formulas.field(0).value());
                qryPedvendaITComposto.fieldByName(QStringLiteral("ENTREGA")).setValue(qryPedvendaIT.fieldByName(QStringLiteral("ENTREGA")).value());
                qryPedvendaITComposto.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
                // Components carry no value of their own; the price and taxes of the order stay on
                // the item they belong to.
                for (const char *c : {"VALORCUSTO", "VALORVENDA", "IPI"})
                    qryPedvendaITComposto.fieldByName(QString::fromLatin1(c)).setValue(0);
                // This link is what the queries use to tell a component from an item, and what its
                // deletion at the next save goes by.
                qryPedvendaITComposto.fieldByName(QStringLiteral("ComponenteDE")).setValue(item);
                qryPedvendaITComposto.fieldByName(QStringLiteral("ACESSORIO")).setValue(formulas.field(4).value());
                qryPedvendaITComposto.fieldByName(QStringLiteral("COR")).setValue(formulas.field(2).value());
                qryPedvendaITComposto.post();
            }
        }
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}

// Calculates a formula in the database for one stored item. It returns the quantity, or an invalid
// value with the reason in erroDaExpressao_, which GerarComponentes puts in its message.
QVariant TEdicaoPedVenda::QuantidadeDaExpressao(const QString &expressao, const QVariant &item)
{
    erroDaExpressao_.clear();
    // one expression: no statement separator, comment or second select can ride along
    const QString e = expressao.trimmed();
    // Only a single calculation is accepted. The words are matched whole, so a column whose name
    // merely contains one of them still passes.
    if (e.isEmpty() || e.contains(u';') || e.contains(QStringLiteral("--")) || e.contains(QStringLiteral("/*")) ||
        e.contains(QRegularExpression(QStringLiteral("\\b(select|from|insert|update|delete|drop|exec|execute|union|into)\\b"),
                                      QRegularExpression::CaseInsensitiveOption))) {
        erroDaExpressao_ = QStringLiteral("a expressão deve ser uma só expressão de cálculo");
        return {};
    }
    db::Dataset q(QStringLiteral("qryQtde"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // The joins decide what a formula may refer to: the item, its product, the product's extra
    // fields and its group. The last two are outer joins, so a product without them still gives a
    // row.
    q.setSql(QStringLiteral("select %1 from pedvendait inner join ref on ref.numref = pedvendait.numref "
                            "left outer join refx on ref.numref = refx.numrefx left outer join tipref on tipref.tipref = ref.tipref "
                            "where pedvendait.id_item = :ID_ITEM")
                 .arg(e));
    q.paramByName(QStringLiteral("ID_ITEM")).setValue(item);
    try {
        q.open();
    } catch (const std::exception &x) {
        erroDaExpressao_ = QString::fromUtf8(x.what());
        return {};
    }
    // No row means that the item is not stored. More than one column means that the text held a
    // list: "1, 2" would give two, and is refused.
    if (q.isEmpty() || q.fieldCount() != 1) {
        erroDaExpressao_ = QStringLiteral("a expressão não deu uma quantidade");
        return {};
    }
    // A null, for instance from an empty column used in the formula, counts as a quantity of 0 and
    // not as an error.
    return q.field(0).isNull() ? QVariant(0.0) : QVariant(q.field(0).asFloat());
}

// The last part of the save, when the order and its rows are written. It stores the overdue
// release, has the database compare the header's total with the items, and records the credit.
// Throwing here makes the save fail.
void TEdicaoPedVenda::AposGravarRegistro()
{
    const QVariant numped = TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).value();
    // Possible only now, since the release is stored with the order's number.
    LiberacaoDeAtraso.Registrar(ModuloDados->Empresa, TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value(), QStringLiteral("PEDVENDA"),
                                numped);
    // The procedure returns the header's total and the sum of the items as stored. This finds a
    // running total that has drifted from its items, whatever the form believes.
    db::Dataset p(QStringLiteral("stpVerificaTotitensPedVenda"));
    p.setConnection(&ModuloDados->Empresa);
    p.setProcedureName(QStringLiteral("VerificaTotitensPedVenda"));
    p.params().add(db::Param(QStringLiteral("NUMPED"), db::FieldType::Integer));
    p.paramByName(QStringLiteral("NUMPED")).setValue(numped);
    p.params().add(db::Param(QStringLiteral("Totitens"), db::FieldType::Float, db::ParamDirection::Output));
    p.params().add(db::Param(QStringLiteral("ValorItens"), db::FieldType::Float, db::ParamDirection::Output));
    p.params().add(db::Param(QStringLiteral("Arredondar"), db::FieldType::Integer));
    p.paramByName(QStringLiteral("Arredondar")).setValue(0);
    p.execProc();
    const QString recusa = RecusaDoTotalDosItens(p.paramByName(QStringLiteral("Totitens")).value().toDouble(),
                                                 p.paramByName(QStringLiteral("ValorItens")).value().toDouble());
    if (!recusa.isEmpty())
        throw EErro(recusa);
    // After the comparison, so that no credit is taken for an order that is about to be refused.
    GravarCreditoAbatido();
    // Optional step for whoever opened the window; an error it throws stops the save as well.
    if (AoGravarNaTransacao)
        AoGravarNaTransacao();
    TEdicaoBase::AposGravarRegistro();
}

void TEdicaoPedVenda::AposFalhaAoGravar()
{
    TEdicaoBase::AposFalhaAoGravar();
    // the typed order came back with its DESCONTO: the credit it holds and the agreement stay with it,
    // or the next save would keep the discount without the customer's debit
    creditoAbatido_ = creditoAoGravar_;
    PercentualDoConvenio = convenioAoGravar_;
}

// The release kept for this order has done its work once the save is through; concluding it here
// and in AposIncluir keeps it from serving a later order.
void TEdicaoPedVenda::AposAlterar()
{
    TEdicaoBase::AposAlterar();
    LiberacaoDeAtraso.Concluir();
}

void TEdicaoPedVenda::AposIncluir()
{
    TEdicaoBase::AposIncluir();
    LiberacaoDeAtraso.Concluir();
    const int numero = TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    // Prints only when the option asks for it and a printing function has been supplied. The
    // question appears just for the option that wants one, and any answer but yes skips the
    // printing.
    const auto imprimir = [numero](const QString &opcao, const QString &pergunta, const std::function<void(int)> &acao) {
        const ImpressaoAposInclusao i = ImpressaoDaOpcao(opcao);
        if (i == ImpressaoAposInclusao::Nenhuma || !acao)
            return;
        if (i == ImpressaoAposInclusao::Perguntar && Perguntar(pergunta, pbSimNao) != rpSim)
            return;
        acao(numero);
    };
    imprimir(opcaoImpressao_, QStringLiteral("Imprimir pedido ?"), ImprimirPedVendaDireto());
    // The production sheet has an option and a question of its own, independent of those for the
    // order.
    if (producao_)
        imprimir(opcaoFicha_, QStringLiteral("Imprimir ficha de produção ?"), ImprimirFichaDeProducaoDireto());
}

// Saves and then decides what becomes of the window: an approval ends with OK, a window opened for
// one order closes, and otherwise it stays open for the next order.
void TEdicaoPedVenda::btnAplicarPedVendaClick()
{
    QString mensagem;
    // The save reports a refusal through the text and not by throwing, so an empty text is the
    // sign of success.
    GravarRegistro(false, mensagem, nullptr, true);
    if (!mensagem.isEmpty())
        throw EErro(mensagem);
    if (Aprovacao) {
        ui::setModalResult(this, int(ui::ModalResult::Ok));
        return;
    }
    if (numeroPedido_ > 0) {
        close();
        return;
    }
    if (isVisible()) {
        // Back on the first page with "Incluir" in focus, so that a series of orders can be
        // entered from the keyboard.
        pgcInfo->setCurrentIndex(0);
        if (btnIncluir->isVisible())
            btnIncluir->setFocus();
    }
}

// Starts a new order, blank or, with the box ticked, as a copy of the one on screen. The copy is
// taken into memory first, because starting the new record empties the datasets it comes from.
void TEdicaoPedVenda::btnIncluirPedVendaClick()
{
    if (!cbxRepetir->isChecked()) {
        btnIncluirClick();
        return;
    }
    // the order on screen, unsaved changes included
    for (db::Dataset *d : {&qryPedvendaIT, &qryPedvendaVC, &qryPedvendaEV, &qryPedvendaCC, &qryPedVendaVnd})
        if (d->isActive() && d->isEditing())
            d->post();
    // Copies the rows as pairs of field and value. Nulls are left out, so the new rows keep their
    // defaults in those fields.
    const auto linhas = [](db::Dataset &d, const QStringList &fora) {
        std::vector<std::vector<std::pair<QString, QVariant>>> r;
        const db::Bookmark marca = d.bookmark();
        for (d.first(); !d.eof(); d.next()) {
            std::vector<std::pair<QString, QVariant>> linha;
            for (const QString &n : d.fieldNames())
                if (!fora.contains(n, Qt::CaseInsensitive) && !d.fieldByName(n).isNull())
                    linha.emplace_back(n, d.fieldByName(n).value());
            r.push_back(std::move(linha));
        }
        if (d.bookmarkValid(marca))
            d.gotoBookmark(marca);
        return r;
    };
    std::vector<std::pair<QString, QVariant>> cabecalho;
    for (const QString &c : CamposRepetidosDoPedVenda())
        cabecalho.emplace_back(c, TabelaEdicao.fieldByName(c).value());
    // Fields that the handlers would recalculate or overwrite while header and items are being
    // filled. They are written afterwards, with the handlers muted, so that the copy ends with the
    // same amounts.
    QVariantMap depois;
    for (const char *c : {"Tipo", "FRETE", "SEGURO", "DESPESAS", "DESCONTO", "VALOR", "DATAVENC", "SITPGTO", "Grupo", "ICMSSTINC"})
        depois.insert(QString::fromLatin1(c), TabelaEdicao.fieldByName(QString::fromLatin1(c)).value());
    // Keys and links belong to the old order; copied along, they would tie the new rows to it.
    const QStringList chaves{QStringLiteral("NUMPED"), QStringLiteral("Id_item"), QStringLiteral("Id_vc"), QStringLiteral("id_ev"),
                             QStringLiteral("id_cc")};
    const auto itens = linhas(qryPedvendaIT, chaves);
    const auto vendedores = linhas(qryPedVendaVnd, chaves);
    const auto parcelas = linhas(qryPedvendaVC, chaves);
    const auto centros = linhas(qryPedvendaCC, chaves);
    const auto categorias = linhas(qryPedvendaEV, chaves);

    btnIncluirClick();
    // Without a header in edit no new order was started, so there is nothing to copy into.
    if (!TabelaEdicao.isEditing())
        return;
    // Sets the base of the date difference before the header is filled, since the handlers are on
    // during the loop below.
    ExecutarAntesDeAlterarDataemi();
    for (const auto &[campo, valor] : cabecalho)
        if (!valor.isNull())
            TabelaEdicao.fieldByName(campo).setValue(campo == u"ENTREGA" ? QVariant(QDateTime(valor.toDate(), QTime())) : valor);
    for (const auto &linha : itens) {
        qryPedvendaIT.append();
        // Starts from the new row's base, writes all its fields muted, then passes the difference
        // to the header once. With the handlers on, each copied field would look up prices and
        // taxes again and replace the copied ones.
        ExecutarAntesDeAlterarItem();
        {
            const TValorTemporario<bool> desligado(ligados_, false);
            for (const auto &[campo, valor] : linha)
                qryPedvendaIT.fieldByName(campo).setValue(valor);
        }
        ExecutarDepoisDeAlterarItem();
        qryPedvendaIT.post();
    }
    qryPedvendaIT.first();
    {
        const TValorTemporario<bool> desligado(ligados_, false);
        for (auto it = depois.cbegin(); it != depois.cend(); ++it)
            if (!it.value().isNull())
                TabelaEdicao.fieldByName(it.key()).setValue(it.value());
    }
    // Runs with the handlers on and may therefore make or rescale instalments and splits; the
    // copied rows replace them just below.
    CalcularValorLancamento();
    const auto repor = [](db::Dataset &d, const std::vector<std::vector<std::pair<QString, QVariant>>> &rows) {
        // Removes what the defaults and handlers have already put there, such as the customer's
        // seller or the place's cost centre, so that the copy does not double it.
        EsvaziarDataset(d);
        for (const auto &linha : rows) {
            d.append();
            for (const auto &[campo, valor] : linha)
                d.fieldByName(campo).setValue(valor);
            d.post();
        }
        d.first();
    };
    // Muted for the rest of the method: the rows go in as they were, without anything being
    // rescaled.
    const TValorTemporario<bool> desligado(ligados_, false);
    repor(qryPedVendaVnd, vendedores);
    repor(qryPedvendaVC, parcelas);
    repor(qryPedvendaCC, centros);
    repor(qryPedvendaEV, categorias);
    edtDataemi->setFocus();
}

// Turns the window into an editor for one order: no search, no new order, no deletion, and "OK" in
// place of "Aplicar". Because numeroPedido_ is set, a successful save closes the window.
void TEdicaoPedVenda::AbrirPedido(int numero)
{
    numeroPedido_ = numero;
    btnLocalizar->hide();
    btnIncluir->hide();
    btnExcluir->hide();
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnAplicar->setText(QStringLiteral("OK"));
    // The number is entered as if typed and then searched for, so opening by program goes the same
    // way as by hand. The field is disabled only after that.
    DefinirTextoDaChave(QString::number(numero));
    BuscarRegistroDaChave();
    edtNumped->setEnabled(false);
    if (porPrograma_)
        dbgItens->setFocus();
    else
        edtDataemi->setFocus();
}

// Edits the long note in a dialog; nothing is written if it is cancelled. The leading :: picks the
// free function, since this method has the same name.
void TEdicaoPedVenda::EditarObservacoes()
{
    if (!TabelaEdicao.isActive())
        return;
    QString texto = TabelaEdicao.fieldByName(QStringLiteral("Observações")).asString();
    if (!::EditarObservacoes(this, texto))
        return;
    // An emptied note is stored as null, which is what the label's test looks for.
    Definir("Observações", texto.isEmpty() ? QVariant() : QVariant(texto));
    AtualizarRotuloDoHistorico();
}

// F4 opens the notes from anywhere in the window, while F2 remakes the instalments only from the
// amount due. Both accept the event, so the key goes no further.
void TEdicaoPedVenda::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F4) {
        evento->accept();
        EditarObservacoes();
        return;
    }
    if (evento->key() == Qt::Key_F2 && edtValorlcto->hasFocus()) {
        evento->accept();
        if (CalculaVencimentos) {
            const bool entrega = TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString() == u"2";
            CalculaVencimentos->DefinirDados(TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).asString(),
                                             TabelaEdicao.fieldByName(entrega ? QStringLiteral("ENTREGA") : QStringLiteral("DATAEMI")).value().toDate(),
                                             Numero(TabelaEdicao, "VALORLCTO"), true, 0);
            // Existing instalments are replaced only when this dialog is confirmed.
            // ValorLctoAlterado, by contrast, calculates without asking, but only when there are
            // none.
            if (CalculaVencimentos->Executar()) {
                CalculaVencimentos->CalcularParcelas();
                CopiarParcelasCalculadas();
            }
        }
        return;
    }
    TEdicaoBase::keyPressEvent(evento);
}

namespace sales {

// Gives out a reference to one shared function, so another module can supply the printing without
// this one depending on it. Until that happens it is empty, and AposIncluir then prints nothing.
std::function<void(int)> &ImprimirPedVendaDireto()
{
    static std::function<void(int)> imprimir;
    return imprimir;
}

std::function<void(int)> &ImprimirFichaDeProducaoDireto()
{
    static std::function<void(int)> imprimir;
    return imprimir;
}

// Builds the window from a loose list of parameters: the first tells whether a program is opening
// it, the second is the order number. Missing ones count as false and 0, and the mode is entry in
// either case.
TEdicaoPedVenda *CriarEdicaoPedVendaPorNome(QObject *dono, const QVariantList &valores, int quantidade)
{
    const bool porPrograma = quantidade >= 1 && valores.value(0).toBool();
    const int numero = quantidade >= 2 ? valores.value(1).toInt() : 0;
    auto *pai = qobject_cast<QWidget *>(dono);
    // An owner that is not a widget cannot be a parent window, so the main window takes its place.
    return new TEdicaoPedVenda(pai ? pai : ui::mainWindow(), numero, porPrograma, 1);
}

// Makes the window reachable in two ways: from the menu, with mode and requester and no order
// number, and by its form name, with a list of parameters. It must run before either is used.
void RegistrarEdicaoPedVendaNoMenu()
{
    RegistrarEdicaoPedVenda([](int modo, std::unique_ptr<TSolicitante> solicitante) {
        MostrarForm(new TEdicaoPedVenda(ui::mainWindow(), 0, false, modo, std::move(solicitante)));
    });
    RegistrarCriadorDeForm(QStringLiteral("EdicaoPedVenda"),
                           [](QObject *dono, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               return CriarEdicaoPedVendaPorNome(dono, parametros, quantidade);
                           });
}

} // namespace sales
