/*
 * Replaces pending billing documents with newly typed rows whose total must agree with the
 * starting one, and offers the same dialog to the handling of returned documents.
 * TRenegociacaoFaturas gathers the selected document numbers and passes them to
 * RenegociarParcelas, which reads their rows, shows TRenegociacaoDocfin and writes what Linhas
 * gives back. While the dialog is open its grid text is the data: Linha formats a row into it and
 * Linhas parses it again, both finding cells through the titles in colunas_. The return road
 * enters through the callbacks of InterfaceDaDevolucao, once InstalarRenegociacaoDoDevolvido has
 * registered them.
 */
#include "Sf/faturas/DialogosDeRenegociacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/faturas/EdicaoFaturas.h"
#include "Sf/gravacao/RenegociacaoNaDevolucao.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using namespace sf::faturas;

namespace {

// Gives an empty string alike for a missing data module, a closed parameter table, an unknown
// column and a blank value, so a caller comparing with a letter needs no checks of its own.
QString Parametro(const char *coluna)
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    return f ? f->asString().trimmed() : QString();
}

const QLocale kLocal(QLocale::Portuguese, QLocale::Brazil);

// Reads an amount as typed in the grid: "1.234,56" gives 1234.56. Empty or unreadable text counts
// as 0, so such a row adds nothing to the total instead of raising an error.
double Numero(const QString &texto)
{
    QString t = texto.trimmed();
    bool ok = false;
    double v = kLocal.toDouble(t, &ok);
    // Text the locale rejects gets a second try. The dots must go before the comma becomes one, or
    // the decimal point would be removed with the thousands separators: "12.34,50" turns into
    // "1234,50" and then 1234.50.
    if (!ok)
        v = t.remove(u'.').replace(u',', u'.').toDouble(&ok);
    return ok ? v : 0;
}

// Anything that is not a full dd/MM/yyyy date, empty text included, gives an invalid QDate.
QDate Data(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

// The two flags decide the columns, so colunas_ has to be complete before the grid is created and
// before Linha looks positions up. The starting total is added up from the rows received, not from
// the formatted text.
TRenegociacaoDocfin::TRenegociacaoDocfin(QWidget *dono, const std::vector<TParcelaRenegociada> &linhas, bool devolucao, bool comEmissao)
    : QDialog(dono), devolucao_(devolucao), comEmissao_(comEmissao)
{
    setObjectName(QStringLiteral("RenegociacaoDocfin"));
    setWindowTitle(comEmissao ? QStringLiteral("Parcela faturada: Novos vencimentos") : QStringLiteral("Documento devolvido: Novos vencimentos"));
    resize(720, 320);
    if (devolucao)
        colunas_ << QStringLiteral("Valor devolvido");
    colunas_ << QStringLiteral("Doc.") << QStringLiteral("Número") << QStringLiteral("Série");
    if (comEmissao)
        colunas_ << QStringLiteral("Emissão");
    colunas_ << QStringLiteral("Valor") << QStringLiteral("Vencimento") << QStringLiteral("Histórico");
    auto *v = new QVBoxLayout(this);
    grdDocfin = new QTableWidget(int(linhas.size()), int(colunas_.size()), this);
    grdDocfin->setObjectName(QStringLiteral("grdDocfin"));
    grdDocfin->setHorizontalHeaderLabels(colunas_);
    grdDocfin->horizontalHeader()->setStretchLastSection(true);
    for (size_t r = 0; r < linhas.size(); ++r) {
        Linha(int(r), linhas[r]);
        totalInicial_ += linhas[r].VALOR;
    }
    v->addWidget(grdDocfin);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The dialog closes with Ok only when the total was accepted; otherwise it stays open with
        // the typed rows untouched.
        if (btnOKClick())
            done(int(ui::ModalResult::Ok));
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    // In return mode column 0 holds just the check box, so typing starts at column 1, "Doc.".
    if (grdDocfin->rowCount() > 0)
        grdDocfin->setCurrentCell(0, devolucao ? 1 : 0);
}

// Gives -1 for a title this mode does not show. Linha and Linhas rely on that to skip the column,
// so a title changed in the constructor must change in both of them too.
int TRenegociacaoDocfin::Coluna(const QString &titulo) const { return int(colunas_.indexOf(titulo)); }

void TRenegociacaoDocfin::Linha(int r, const TParcelaRenegociada &l)
{
    const auto texto = [&](const QString &coluna, const QString &valor) {
        if (const int c = Coluna(coluna); c >= 0)
            grdDocfin->setItem(r, c, new QTableWidgetItem(valor));
    };
    if (devolucao_) {
        auto *marca = new QTableWidgetItem;
        // The flags leave out ItemIsEditable: the mark can be toggled but no text can be typed
        // beside it.
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(l.SITPGTO.trimmed().toUpper() == u"D" ? Qt::Checked : Qt::Unchecked);
        grdDocfin->setItem(r, 0, marca);
    }
    texto(QStringLiteral("Doc."), l.CODDOC);
    texto(QStringLiteral("Número"), l.NUMDOC.isNull() ? QString() : l.NUMDOC.toString());
    texto(QStringLiteral("Série"), l.SERDOC);
    texto(QStringLiteral("Emissão"), l.DATAEMI.toString(QStringLiteral("dd/MM/yyyy")));
    // Written with two decimals in the same locale Numero reads, so 1234.5 is shown as "1.234,50"
    // and comes back as 1234.5.
    texto(QStringLiteral("Valor"), kLocal.toString(l.VALOR, 'f', 2));
    texto(QStringLiteral("Vencimento"), l.DATAVENC.toString(QStringLiteral("dd/MM/yyyy")));
    texto(QStringLiteral("Histórico"), l.HISTORICO);
}

// Rebuilds the rows from the grid's present text, so inserted, removed and edited rows are all
// reflected. A column absent from this mode reads as empty text: without "Emissão", DATAEMI comes
// back invalid.
std::vector<TParcelaRenegociada> TRenegociacaoDocfin::Linhas() const
{
    std::vector<TParcelaRenegociada> r;
    for (int i = 0; i < grdDocfin->rowCount(); ++i) {
        const auto texto = [&](const QString &coluna) {
            const int c = Coluna(coluna);
            // A cell that was never filled has no item at all, and it is read as empty text.
            const QTableWidgetItem *it = c >= 0 ? grdDocfin->item(i, c) : nullptr;
            return it ? it->text().trimmed() : QString();
        };
        TParcelaRenegociada l;
        l.CODDOC = texto(QStringLiteral("Doc.")).left(3);
        const QString numero = texto(QStringLiteral("Número"));
        // An empty number stays null, which differs from 0; text that is not a whole number
        // becomes 0 through toLongLong.
        l.NUMDOC = numero.isEmpty() ? QVariant() : QVariant(numero.toLongLong());
        l.SERDOC = texto(QStringLiteral("Série")).left(2);
        l.DATAEMI = Data(texto(QStringLiteral("Emissão")));
        l.VALOR = Numero(texto(QStringLiteral("Valor")));
        l.DATAVENC = Data(texto(QStringLiteral("Vencimento")));
        l.HISTORICO = texto(QStringLiteral("Histórico")).left(100);
        const QTableWidgetItem *marca = devolucao_ ? grdDocfin->item(i, 0) : nullptr;
        // Without the mark column there is no item to ask, so outside return mode each row comes
        // back as "P", whatever SITPGTO it was loaded with.
        l.SITPGTO = marca && marca->checkState() == Qt::Checked ? QStringLiteral("D") : QStringLiteral("P");
        r.push_back(l);
    }
    return r;
}

// Sums the parsed rows, not the grid text, so an amount Numero cannot read weighs 0 here and
// normally shows up as a difference in the total.
bool TRenegociacaoDocfin::btnOKClick()
{
    double soma = 0;
    for (const auto &l : Linhas())
        soma += l.VALOR;
    if (const QString erro = ConferirTotal(soma, totalInicial_); !erro.isEmpty()) {
        MensagemErro(erro);
        return false;
    }
    return true;
}

void TRenegociacaoDocfin::InserirLinha()
{
    // The new row goes right below the current one, or at the end when no row is current: with row
    // 1 current it becomes row 2.
    const int r = grdDocfin->currentRow() < 0 ? grdDocfin->rowCount() : grdDocfin->currentRow() + 1;
    grdDocfin->insertRow(r);
    Linha(r, TParcelaRenegociada{});
    grdDocfin->setCurrentCell(r, devolucao_ ? 1 : 0);
}

void TRenegociacaoDocfin::ExcluirLinha()
{
    if (grdDocfin->currentRow() >= 0)
        grdDocfin->removeRow(grdDocfin->currentRow());
}

// Handles the keys the grid leaves to the dialog. Enter is consumed in every branch, so it does
// not reach QDialog, where it would press the default button.
void TRenegociacaoDocfin::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Insert) {
        InserirLinha();
        return;
    }
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
        ExcluirLinha();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter goes to the next column; past an empty row's first column, to the buttons
        const int r = grdDocfin->currentRow(), c = grdDocfin->currentColumn();
        const QTableWidgetItem *primeiro = r >= 0 ? grdDocfin->item(r, devolucao_ ? 1 : 0) : nullptr;
        if (r < 0 || (c == 1 && (!primeiro || primeiro->text().trimmed().isEmpty()))) {
            btnOK->setFocus();
            return;
        }
        // Walks the cells in reading order: from the last column it drops to column 0 of the next
        // row, and on the last cell of the last row it stays put.
        if (c + 1 < grdDocfin->columnCount())
            grdDocfin->setCurrentCell(r, c + 1);
        else if (r + 1 < grdDocfin->rowCount())
            grdDocfin->setCurrentCell(r + 1, 0);
        return;
    }
    QDialog::keyPressEvent(e);
}

namespace sf::faturas {

// The side is given as pagar here while the reading and writing functions take the opposite flag,
// hence !pagar in both calls. Cancelling gives false with no message; an exception from the
// reading, the dialog or the writing is shown and also gives false.
bool RenegociarParcelas(const QList<int> &numeros, bool pagar, bool devolucao)
{
    try {
        db::Connection &c = ModuloDados->Empresa;
        TRenegociacaoDocfin dialogo(ui::mainWindow(), LerParcelasFaturadas(c, !pagar, numeros), devolucao, true);
        if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
            return false;
        // Created after the dialog has closed, so it covers the writing and not the time the user
        // spends typing.
        TAmpulheta ampulheta;
        GravarRenegociacao(c, !pagar, numeros, dialogo.Linhas(), devolucao, pagar || Parametro("TratarTributosFederais").toUpper() == u"Q");
        return true;
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
}

// Reuses the full document editor for a credit: hides what does not apply, rewires the buttons,
// fills a new record and shows it. A failed creation throws from here, so the caller has to handle
// the exception.
bool CriarCreditoNoEditor(const TCreditoDaDevolucao &credito)
{
    std::unique_ptr<TEdicaoDocFinanceiro> e;
    {
        TAmpulheta ampulheta;
        e = std::make_unique<TEdicaoDocFinanceiro>(ui::mainWindow(), 41, 1, credito.Receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
        if (e->NaoInicializado())
            throw EErro(QStringLiteral("Erro ao criar componente de inclusão de venda"));
    }
    // Widgets are searched by object name and a name not found is skipped, so renaming one in the
    // editor would leave it visible here without any error.
    for (const char *nome : {"tbsBaixa", "edtQuitado", "grdDocfinBA", "lblPrevisaoBaixa", "lblImagemParcelaQuitacao", "lblBuscarPadrao", "lblOperacao",
                             "edtOperacao", "cbxOperacao"})
        if (auto *w = e->findChild<QWidget *>(QString::fromLatin1(nome)))
            w->hide();
    for (QPushButton *b : {e->btnLocalizar, e->btnIncluir, e->btnExcluir})
        if (b)
            b->hide();
    // the document code is only shown: no link, no hint
    if (e->lblDocumento) {
        e->lblDocumento->setToolTip(QString());
        e->lblDocumento->unsetCursor();
        QFont fonte = e->lblDocumento->font();
        fonte.setUnderline(false);
        e->lblDocumento->setFont(fonte);
        QPalette cores = e->lblDocumento->palette();
        cores.setColor(QPalette::WindowText, Qt::black);
        e->lblDocumento->setPalette(cores);
    }
    // two buttons centred at the bottom: "OK" saves and closes as btnOK does, "Cancelar" closes
    e->btnOK->hide();
    e->btnCancelar->setText(QStringLiteral("Cancelar"));
    e->btnAplicar->setText(QStringLiteral("OK"));
    TEdicaoDocFinanceiro *editor = e.get();
    // The button's earlier connections to the editor must be dropped first, or one click would run
    // both the old handler and the new one.
    QObject::disconnect(e->btnAplicar, nullptr, editor, nullptr);
    QObject::connect(e->btnAplicar, &QPushButton::clicked, editor, Protegido(editor, QStringLiteral("TEdicaoDocFinanceiro::btnOKClick"), [editor] {
                         editor->btnOKClick();
                         // The save may already have closed the editor; the modal result is set
                         // only while it is still visible and initialized.
                         if (editor->isVisible() && editor->Inicializado)
                             ui::setModalResult(editor, int(ui::ModalResult::Ok));
                     }));
    // Taking the button out and inserting it at the position of "Cancelar" puts "OK" immediately
    // to its left; the stretches at both ends centre the pair.
    if (auto *botoes = qobject_cast<QHBoxLayout *>(e->pnlBotoes->layout())) {
        botoes->removeWidget(e->btnAplicar);
        botoes->insertWidget(botoes->indexOf(e->btnCancelar), e->btnAplicar);
        botoes->insertStretch(0, 1);
        botoes->addStretch(1);
        ui::setAlign(e->pnlBotoes, ui::Align::Client);
    }
    e->AbrirNovoregistro();
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    // Sets a column only if the table has it, so the same list of assignments serves both DOCREC
    // and DOCPAG.
    const auto por = [&m](const QString &coluna, const QVariant &valor) {
        if (db::Field *f = m.findField(coluna))
            f->setValue(valor);
    };
    por(QStringLiteral("TIPO"), QStringLiteral("Credito"));
    // The other party goes into the column of the credit's side, CLIENTE when receiving and
    // FORNECEDOR when paying.
    por(credito.Receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"), credito.Parte);
    por(QStringLiteral("LOCAL"), credito.Local);
    for (const char *c : {"DATAEMI", "DATAVENC", "DATAPGTO", "DATACOMP"})
        por(QString::fromLatin1(c), credito.Data);
    for (const char *c : {"VALOR", "VALORPAGO", "VALORLCTO"})
        por(QString::fromLatin1(c), credito.Valor);
    por(QStringLiteral("HISTORICO"), credito.Historico);
    por(QStringLiteral("SITPGTO"), QStringLiteral("I"));
    // the editor's own save holds its transaction; none is open here while it is shown
    ui::runModal(e.get());
    // a credit exists only when the editor saved it
    const db::Field *numint = m.findField(QStringLiteral("NUMINT"));
    // Judged by the record and not by the modal result: it must have left edit mode and carry a
    // positive NUMINT. Closing the editor without saving therefore counts as no credit.
    return !m.isEditing() && numint && !numint->isNull() && numint->asInteger() > 0;
}

TInterfaceDaDevolucao InterfaceDaDevolucao()
{
    TInterfaceDaDevolucao i;
    // The caller's rows are replaced only on OK; after a cancel they are exactly as passed in.
    i.NovosVencimentos = [](bool, std::vector<TParcelaRenegociada> &linhas) {
        TRenegociacaoDocfin dialogo(ui::mainWindow(), linhas, true, false);
        if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
            return false;
        linhas = dialogo.Linhas();
        return true;
    };
    // The callback receives receber while RenegociarParcelas expects pagar, so the flag is
    // inverted on the way.
    i.RenegociarParcelas = [](const QList<int> &numeros, bool receber) { return RenegociarParcelas(numeros, !receber, true); };
    i.Faturar = [](int numint, bool receber, const QString &coddoc) {
        TEdicaoFaturas editor(ui::mainWindow(), receber, {QString::number(numint)}, coddoc, QDate(), true, true);
        if (editor.FalhaNaCriacaoDoFaturamento())
            return;
        // The invoice is generated after the window has closed with Yes; any other result leaves
        // the document without one.
        if (ui::runModal(&editor) == int(ui::ModalResult::Yes))
            editor.GerarFatura();
    };
    i.Perguntar = [](const QString &pergunta) { return MensagemPergunta(pergunta, 4 | 0x100) == int(ui::ModalResult::Yes); };
    i.CriarCredito = &CriarCreditoNoEditor;
    i.Erro = [](const QString &m) { MensagemErro(m); };
    return i;
}

void InstalarRenegociacaoDoDevolvido()
{
    // ModuloDados is tested when the callback runs, not when it is installed, so installing it
    // before the data module exists is allowed. Without the module the answer is false.
    sf::DefinirRenegociacaoDoDevolvido([](int numint, bool pagar) {
        return ModuloDados && RenegociarDevolvido(ModuloDados->Empresa, numint, pagar, InterfaceDaDevolucao());
    });
}

void AbrirRenegociacaoFaturas(int tipo)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRenegociacaoFaturas(ui::mainWindow(), tipo));
}

} // namespace sf::faturas

TRenegociacaoFaturas::TRenegociacaoFaturas(QWidget *dono, int tipo) : TExclusaoFaturas(dono, tipo)
{
    setObjectName(QStringLiteral("RenegociacaoFaturas"));
    const TTabelasDaFatura t = TabelasDaFatura(Tipo() == 0);
    // The queries are closed before their SQL is replaced and Inicializar comes after that, so
    // that the form starts on the pending documents.
    tblBase.close();
    qryOrigem.close();
    qryDestino.close();
    // the faturas with a pending billing document, and only those billing documents
    tblBase.setSql(QStringLiteral("select * from (select f.FATURA, f.DATAEMI as Data, f.FILIAL as Filial, fi.DESCFIL as [Descrição], "
                                  "f.VALOR as Valor, f.DATAVENC as Vencimento, f.%2 as Parte, c.NOMECAD as Nome from %1 f "
                                  "left outer join FILIAL fi on fi.FILIAL = f.FILIAL left outer join CADASTRO c on c.NUMCAD = f.%2 "
                                  "where f.FATURA in (select d.FATURA from %3 d where d.SITPGTO = 'P')) t\norder by 1")
                       .arg(t.Fatura, t.Parte, t.Documento));
    // The pending filter is spliced in by matching the exact where text of SqlDosDestinos. If that
    // text is changed there, replace finds nothing and documents that are not pending would be
    // listed as well.
    qryDestino.setSql(SqlDosDestinos(Tipo() == 0).replace(QStringLiteral("where d.FATURA = :FATURA and "),
                                                          QStringLiteral("where d.FATURA = :FATURA and d.SITPGTO = 'P' and ")));
    grdDestino->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdDestino->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnExcluir->setText(QStringLiteral("Renegociar..."));
    // Removes the button's connections to this form made by the base class, so that
    // "Renegociar..." does not also run the deletion.
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnRenegociarClick(); });
    Inicializar();
    setWindowTitle(QStringLiteral("Fatura: Renegociação"));
    // the billing documents first
    pgcDocs->setCurrentIndex(1);
}

// Turns the selected grid rows into document numbers and refuses the whole selection if one of
// them is not pending. The query's cursor is left on the last row visited.
void TRenegociacaoFaturas::btnRenegociarClick()
{
    if (!qryDestino.isActive() || qryDestino.isEmpty() || !grdDestino->selectionModel() || !grdDestino->selectionModel()->hasSelection()) {
        MensagemErro(QString::fromUtf8(SelecioneAsParcelas));
        return;
    }
    QList<int> numeros;
    bool naoPendente = false;
    const QModelIndexList linhas = grdDestino->selectionModel()->selectedRows();
    for (const QModelIndex &i : linhas) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1. The mapping holds as
        // long as the grid shows the query's rows in the query's order.
        qryDestino.setRecNo(i.row() + 1);
        numeros << qryDestino.field(0).asInteger();
        naoPendente = naoPendente || qryDestino.fieldByName(QString::fromUtf8("Situação")).asString() != u"Pendente";
    }
    if (numeros.isEmpty()) {
        MensagemErro(QString::fromUtf8(SelecioneAsParcelas));
        return;
    }
    if (naoPendente) {
        MensagemErro(QString::fromUtf8(TodasPendentes));
        return;
    }
    std::sort(numeros.begin(), numeros.end());
    // Type 1 is the paying side here, matching the constructor, where type 0 selects the receiving
    // tables. The query is reopened only after a confirmed writing, since the documents it lists
    // have then changed.
    if (RenegociarParcelas(numeros, Tipo() == 1, false)) {
        TAmpulheta ampulheta;
        qryDestino.close();
        qryDestino.open();
    }
}
