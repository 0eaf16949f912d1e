/*
 * Lets an operator give a situation code to a batch of payable instalments, saves the batch with
 * its history and prints it. The grid's first column takes a document number, which is looked up
 * in DOCFINO within the period and the pending or settled mode. The instalment found is kept in
 * Linhas at the same index as its grid row, so whatever adds or removes a row has to change both.
 * Saving writes the filled rows in one transaction, empties the window and prints from a copy
 * taken beforehand.
 */
#include "Sf/consultas/SituacaoDosPagar.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace sf {

namespace {

// Values are bound by position, so `valores` has to follow the order of the parameters in the SQL.
// The dataset comes back open and belongs to the caller.
std::unique_ptr<db::Dataset> LerSituacao(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&c);
    d->setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

// Binds by position like LerSituacao, for statements that return no rows.
int ExecutarSituacao(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d.params()[i].setValue(valores[i]);
    d.execSQL();
    return d.rowsAffected();
}

// 1234.5 becomes "1.234,50" whatever the workstation's own locale.
QString DinheiroDaSituacao(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

}

// The period applies to DATAVENC for pending instalments and to datapgto for settled ones. From
// 01/03 to 31/03 the range runs from 01/03 00:00 up to, but not including, 01/04 00:00, so a
// payment stamped 31/03 15:00 is found.
std::vector<TParcelaDaSituacao> ParcelasDaSituacao(db::Connection &c, int numint, const QDate &de, const QDate &ate, bool quitados)
{
    // the period's last day counts whole
    auto d = LerSituacao(c,
                         QStringLiteral("select DOCPAG.NUMINT, DOCPAG.CODDOC as Documento, DOCPAG.NUMDOC as Numero, DOCPAG.FORNECEDOR, "
                                        "CADASTRO.NOMECAD as Nome, DOCFINO.DATAVENC as Vencimento, coalesce(DOCFINO.Valor, 0) as Valor, "
                                        "DOCFINO.Tabela, DOCFINO.Id, DOCFINO.HISTORICO from DOCPAG "
                                        "inner join DOCFINO on DOCFINO.NUMINT = DOCPAG.NUMINT "
                                        "left outer join CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR "
                                        "where DOCFINO.NUMINT = :Numint and DOCFINO.%1 >= :DATAINI and DOCFINO.%1 < :DATAFIM "
                                        "and DOCFINO.fluxo = '-' and DOCFINO.sitpgto = :SitPgto and DOCFINO.Tabela in ('DOCPAG', 'DOCPAGVC') "
                                        "order by DOCFINO.DATAVENC, DOCFINO.Id")
                             .arg(quitados ? QStringLiteral("datapgto") : QStringLiteral("DATAVENC")),
                         {numint, de.startOfDay(), ate.addDays(1).startOfDay(), quitados ? QStringLiteral("Q") : QStringLiteral("P")});
    std::vector<TParcelaDaSituacao> out;
    for (d->first(); !d->eof(); d->next()) {
        TParcelaDaSituacao p;
        p.Numint = d->fieldByName(QStringLiteral("NUMINT")).value().toInt();
        p.Documento = d->fieldByName(QStringLiteral("Documento")).asString().trimmed();
        // Kept as a variant, so a missing number stays null in the grid and in the history instead
        // of turning into 0.
        p.Numero = d->fieldByName(QStringLiteral("Numero")).value();
        p.Fornecedor = d->fieldByName(QStringLiteral("FORNECEDOR")).value().toInt();
        p.Nome = d->fieldByName(QStringLiteral("Nome")).asString().trimmed();
        p.Vencimento = d->fieldByName(QStringLiteral("Vencimento")).value().toDateTime();
        p.Valor = d->fieldByName(QStringLiteral("Valor")).asFloat();
        // Trimmed and upper-cased because GravarSituacoes compares it exactly with "DOCPAGVC" to
        // choose the table and the key it updates.
        p.Tabela = d->fieldByName(QStringLiteral("Tabela")).asString().trimmed().toUpper();
        p.IdTabela = d->fieldByName(QStringLiteral("Id")).value().toInt();
        p.Historico = d->fieldByName(QStringLiteral("HISTORICO")).asString().trimmed();
        out.push_back(p);
    }
    return out;
}

// One text serves a number that does not exist, one in the other situation and one outside the
// period, since the query finds nothing in each case.
QString RecusaDaParcela(bool quitados)
{
    return QStringLiteral("Documento não encontrado, ou não está %1.").arg(quitados ? QStringLiteral("quitado") : QStringLiteral("pendente"));
}

// Counts the supplier's advances that are no longer pending, are not marked B or D in SITADT and
// still have a balance. A null SITPGTO counts as pending and a null SITADT as N. A payable without
// a supplier is answered without a query.
bool FornecedorComAdiantamentos(db::Connection &c, int fornecedor)
{
    if (fornecedor <= 0)
        return false;
    auto d = LerSituacao(c,
                         QStringLiteral("select count(*) from DOCPAG d where d.FORNECEDOR = :N and d.TIPO = 'Adiantamento' "
                                        "and coalesce(d.SITPGTO, 'P') <> 'P' and upper(coalesce(d.SITADT, 'N')) not in ('B', 'D') "
                                        "and dbo.ObterSaldoAdiantamento('DOCPAG', d.NUMINT) > 0"),
                         {fornecedor});
    return d->field(0).asInteger() > 0;
}

void GravarSituacoes(db::Connection &c, const std::vector<TLinhaDaSituacao> &linhas, const QString &operador)
{
    // btnAplicarClick makes the same test, but this function can also be called apart from the
    // window.
    if (linhas.empty())
        throw EErro(QStringLiteral("É preciso informar o(s) número(s) interno(s)."));
    // The batch stands or falls as one: if the third row fails, the first two lose their new
    // situation and their history lines too.
    db::TransactionGuard transacao(c);
    for (const TLinhaDaSituacao &l : linhas) {
        const TParcelaDaSituacao &p = l.Parcela;
        // An instalment is updated by its own Id, so its siblings stay as they are: with Ids 81
        // and 82 under one document, choosing 82 changes 82 alone. A DOCPAG row is the document
        // itself and goes by NUMINT.
        const bool parcela = p.Tabela == u"DOCPAGVC";
        ExecutarSituacao(c,
                         parcela ? QStringLiteral("update DOCPAGVC set \"Situação\" = :S where Id = :N")
                                 : QStringLiteral("update DOCPAG set \"Situação\" = :S where NUMINT = :N"),
                         {l.Situacao, parcela ? p.IdTabela : p.Numint});
        // The history line copies the instalment's data, so it does not depend on later changes to
        // the document. The texts are cut to 3, 100 and 30 characters, and a missing document code
        // or supplier goes in as null, not as blank or 0.
        ExecutarSituacao(c,
                         QStringLiteral("insert into HistoricoSituacao (Numint, Data, \"Situação\", Documento, Numero, Fornecedor, Nome, "
                                        "Vencimento, Valor, Tabela, IdTabela, Operador) values (:N, :D, :S, :Doc, :Num, :F, :Nome, :V, :Valor, "
                                        ":T, :Id, :Op)"),
                         {p.Numint, l.Data, l.Situacao, p.Documento.isEmpty() ? QVariant() : QVariant(p.Documento.left(3)), p.Numero,
                          p.Fornecedor > 0 ? QVariant(p.Fornecedor) : QVariant(), p.Nome.left(100), p.Vencimento, p.Valor, p.Tabela,
                          p.IdTabela, operador.left(30)});
    }
    transacao.commit();
}

}

using sf::TLinhaDaSituacao;
using sf::TParcelaDaSituacao;

namespace {

// Follows the order of the grid's header labels. SitNumint has to stay first, because the loop
// that makes the read-only cells runs from SitDocumento to SitValor.
enum ColunaDaSituacao { SitNumint, SitDocumento, SitNumero, SitFornecedor, SitNome, SitVencimento, SitValor };

// The grid enables every edit trigger once the fields are filled, so this flag is what keeps the
// looked-up columns from being typed over. The item belongs to the table after setItem.
QTableWidgetItem *SoLeitura(const QString &t)
{
    auto *i = new QTableWidgetItem(t);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QDate DataDigitada(const QLineEdit *e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

}

// The rows are laid in the order of `parcelas` and sorting is never turned on, so a row number is
// also an index into the caller's vector.
TSituacaoDocumentoSelecionarParcela::TSituacaoDocumentoSelecionarParcela(QWidget *dono, const std::vector<TParcelaDaSituacao> &parcelas)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("SituacaoDocumentoSelecionarParcela"));
    setWindowTitle(QStringLiteral("Seleção de parcela"));
    auto *v = new QVBoxLayout(this);
    auto *texto = new QLabel(QStringLiteral("O número interno selecionado possui mais de uma parcela com vencimento no período selecionado.\n"
                                            "Favor escolher a parcela que irá receber a nova situação."),
                             this);
    texto->setWordWrap(true);
    v->addWidget(texto);
    grdParcelas = new QTableWidget(int(parcelas.size()), 6, this);
    grdParcelas->setObjectName(QStringLiteral("grdParcelas"));
    grdParcelas->setHorizontalHeaderLabels({QStringLiteral("Interno"), QStringLiteral("Documento"), QStringLiteral("Número"),
                                            QStringLiteral("Histórico"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    grdParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdParcelas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdParcelas->verticalHeader()->hide();
    for (int l = 0; l < int(parcelas.size()); ++l) {
        const TParcelaDaSituacao &p = parcelas[size_t(l)];
        grdParcelas->setItem(l, 0, SoLeitura(QString::number(p.Numint)));
        grdParcelas->setItem(l, 1, SoLeitura(p.Documento));
        grdParcelas->setItem(l, 2, SoLeitura(p.Numero.isNull() ? QString() : p.Numero.toString()));
        grdParcelas->setItem(l, 3, SoLeitura(p.Historico));
        grdParcelas->setItem(l, 4, SoLeitura(p.Vencimento.date().toString(QStringLiteral("dd/MM/yyyy"))));
        grdParcelas->setItem(l, 5, SoLeitura(sf::DinheiroDaSituacao(p.Valor)));
    }
    // The first row starts selected, so pressing OK at once takes the earliest due instalment,
    // given the order of ParcelasDaSituacao.
    if (!parcelas.empty())
        grdParcelas->setCurrentCell(0, 0);
    v->addWidget(grdParcelas, 1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnOK);
    v->addLayout(b);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(grdParcelas, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(560, 260);
}

// Gives -1 when no row is current; NumintDigitado tests for that before using it as an index.
int TSituacaoDocumentoSelecionarParcela::Escolhida() const { return grdParcelas->currentRow(); }

// The controls are built first, then the situations are loaded, then the signals connected.
// AjustarEdicao closes the sequence to set the starting state: with the fields blank, the grid and
// btnAdicionar are locked.
TEdicaoSituacaoDocumentosAPagar::TEdicaoSituacaoDocumentosAPagar(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoSituacaoDocumentosAPagar"));
    setWindowTitle(QStringLiteral("Edição de situação de documentos a pagar"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    auto *situacao = new QHBoxLayout;
    edtSituacao = new QLineEdit(this);
    edtSituacao->setObjectName(QStringLiteral("edtSituacao"));
    cbxSituacao = new QComboBox(this);
    cbxSituacao->setObjectName(QStringLiteral("cbxSituacao"));
    situacao->addWidget(edtSituacao);
    situacao->addWidget(cbxSituacao, 1);
    auto *rotulo = new QLabel(QStringLiteral("Situação a ser aplicada aos documentos selecionados"), this);
    rotulo->setBuddy(edtSituacao);
    f->addRow(rotulo, situacao);
    v->addLayout(f);
    auto *periodo = new QGroupBox(QStringLiteral("Período de vencimento"), this);
    auto *fp = new QFormLayout(periodo);
    edtDataIni = new QLineEdit(periodo);
    edtDataIni->setObjectName(QStringLiteral("edtDataIni"));
    edtDataFim = new QLineEdit(periodo);
    edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
    fp->addRow(QStringLiteral("de:"), edtDataIni);
    fp->addRow(QStringLiteral("até:"), edtDataFim);
    auto *mostrar = new QGroupBox(QStringLiteral("Mostrar apenas"), this);
    mostrar->setObjectName(QStringLiteral("gbxSituacao"));
    auto *lm = new QHBoxLayout(mostrar);
    rdgPendentes = new QRadioButton(QStringLiteral("Pendentes"), mostrar);
    rdgQuitados = new QRadioButton(QStringLiteral("Quitados"), mostrar);
    rdgPendentes->setChecked(true);
    lm->addWidget(rdgPendentes);
    lm->addWidget(rdgQuitados);
    auto *topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(mostrar);
    v->addLayout(topo);
    grdDocumentos = new QTableWidget(0, 7, this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setHorizontalHeaderLabels({QStringLiteral("Nº Interno"), QStringLiteral("Documento"), QStringLiteral("Numero"),
                                              QStringLiteral("Fornecedor"), QStringLiteral("Nome"), QStringLiteral("Vencimento"),
                                              QStringLiteral("Valor")});
    grdDocumentos->verticalHeader()->hide();
    v->addWidget(grdDocumentos, 1);
    auto *botoes = new QHBoxLayout;
    btnAdicionar = new QPushButton(QStringLiteral("Incluir"), this);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnAplicar = new QPushButton(QStringLiteral("Gravar e imprimir"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnAdicionar, btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnFechar);
    v->addLayout(botoes);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one. With that
    // off, confirming a date or a number neither adds a row nor saves the batch.
    for (QPushButton *b : {btnAdicionar, btnExcluir, btnAplicar, btnFechar})
        b->setAutoDefault(false);
    resize(760, 480);

    auto s = std::make_unique<db::Dataset>();
    s->setConnection(&ModuloDados->Empresa);
    s->setSql(QStringLiteral("select ID, \"Descrição\" from SITUACAO order by ID"));
    s->open();
    // The combo shows the description and carries the ID as item data; the ID is what edtSituacao
    // holds and what is saved.
    for (s->first(); !s->eof(); s->next())
        cbxSituacao->addItem(s->field(1).asString().trimmed(), s->field(0).value().toInt());
    // Adding to an empty combo makes its first item current; this returns it to no choice, in step
    // with the blank code.
    cbxSituacao->setCurrentIndex(-1);
    // the code and the lookup show one situation
    connect(edtSituacao, &QLineEdit::textChanged, this, [this](const QString &t) {
        // A code that is not in the table gives -1 and a blank combo. Typing 12 passes through 1,
        // so situation 1 may show for a moment.
        cbxSituacao->setCurrentIndex(cbxSituacao->findData(t.trimmed().toInt()));
        AjustarEdicao();
    });
    // `activated` comes from the user's choice and not from setCurrentIndex, so the two handlers
    // do not chase each other: choosing ID 7 writes "7", and the text handler selects the same
    // item again.
    connect(cbxSituacao, &QComboBox::activated, this, [this](int i) {
        edtSituacao->setText(i < 0 ? QString() : QString::number(cbxSituacao->itemData(i).toInt()));
    });
    connect(edtDataIni, &QLineEdit::textChanged, this, &TEdicaoSituacaoDocumentosAPagar::AjustarEdicao);
    connect(edtDataFim, &QLineEdit::textChanged, this, &TEdicaoSituacaoDocumentosAPagar::AjustarEdicao);
    connect(btnAdicionar, &QPushButton::clicked, this, [this] {
        const int l = grdDocumentos->rowCount();
        // Filling cells raises itemChanged; the flag keeps that handler quiet while the new row
        // has no entry in Linhas yet.
        preenchendo_ = true;
        grdDocumentos->insertRow(l);
        grdDocumentos->setItem(l, SitNumint, new QTableWidgetItem);
        for (int c = SitDocumento; c <= SitValor; ++c)
            grdDocumentos->setItem(l, c, SoLeitura({}));
        preenchendo_ = false;
        // Has to happen before the cell is opened for editing, since the typed number is stored in
        // Linhas by row index.
        Linhas.push_back({});
        grdDocumentos->setCurrentCell(l, SitNumint);
        grdDocumentos->editItem(grdDocumentos->item(l, SitNumint));
    });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        const int l = grdDocumentos->currentRow();
        if (l < 0)
            return;
        // Grid row and entry go together; removing just one would leave each later row showing one
        // instalment and saving its neighbour's.
        grdDocumentos->removeRow(l);
        Linhas.erase(Linhas.begin() + l);
        // all rows of one save share one mode
        if (grdDocumentos->rowCount() == 0)
            rdgPendentes->parentWidget()->setEnabled(true);
    });
    // The signal also fires for text set by code, hence the flag, and only the number column
    // starts a lookup. Errors are shown here because an exception must not pass through Qt's event
    // handling.
    connect(grdDocumentos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (preenchendo_ || i->column() != SitNumint)
            return;
        try {
            NumintDigitado(i->row());
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    connect(btnAplicar, &QPushButton::clicked, this, [this] {
        try {
            btnAplicarClick();
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &TEdicaoSituacaoDocumentosAPagar::btnFecharClick);
    AjustarEdicao();
}

// Runs on each change of the code or the period, which a lookup needs before a number can be
// typed. Filled rows keep the code they were given: two numbers typed under code 3 and a third
// under code 5 are saved as 3, 3 and 5.
void TEdicaoSituacaoDocumentosAPagar::AjustarEdicao()
{
    const bool pode = !edtSituacao->text().trimmed().isEmpty() && !edtDataIni->text().trimmed().isEmpty() && !edtDataFim->text().trimmed().isEmpty();
    grdDocumentos->setEditTriggers(pode ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    btnAdicionar->setEnabled(pode);
}

// The number cell is left alone because it holds what the operator typed. An entry with Numint 0
// blanks the other cells, so an emptied row shows no 0,00.
void TEdicaoSituacaoDocumentosAPagar::MostrarLinha(int l)
{
    const TParcelaDaSituacao &p = Linhas[size_t(l)].Parcela;
    preenchendo_ = true;
    const bool vazia = p.Numint == 0;
    grdDocumentos->item(l, SitDocumento)->setText(p.Documento);
    grdDocumentos->item(l, SitNumero)->setText(p.Numero.isNull() ? QString() : p.Numero.toString());
    grdDocumentos->item(l, SitFornecedor)->setText(vazia || p.Fornecedor == 0 ? QString() : QString::number(p.Fornecedor));
    grdDocumentos->item(l, SitNome)->setText(p.Nome);
    grdDocumentos->item(l, SitVencimento)->setText(vazia ? QString() : p.Vencimento.date().toString(QStringLiteral("dd/MM/yyyy")));
    grdDocumentos->item(l, SitValor)->setText(vazia ? QString() : sf::DinheiroDaSituacao(p.Valor));
    preenchendo_ = false;
}

void TEdicaoSituacaoDocumentosAPagar::NumintDigitado(int l)
{
    if (l < 0 || l >= int(Linhas.size()))
        return;
    // Emptied before the lookup, so a row whose new number is refused does not keep its former
    // instalment: Numint stays 0 and btnAplicarClick passes over it.
    Linhas[size_t(l)] = {};
    MostrarLinha(l);
    const QString texto = grdDocumentos->item(l, SitNumint)->text().trimmed();
    if (texto.isEmpty())
        return;
    const bool quitados = rdgQuitados->isChecked();
    // The period is read at this moment; rows filled earlier are not looked up again when it
    // changes.
    const std::vector<TParcelaDaSituacao> parcelas =
        sf::ParcelasDaSituacao(ModuloDados->Empresa, texto.toInt(), DataDigitada(edtDataIni), DataDigitada(edtDataFim), quitados);
    if (parcelas.empty())
        throw EErro(sf::RecusaDaParcela(quitados));
    size_t escolhida = 0;
    // A single instalment is taken directly. Several share the same NUMINT, so only the operator
    // can tell which is meant; leaving the chooser without OK ends here with the row still empty.
    if (parcelas.size() > 1) {
        TSituacaoDocumentoSelecionarParcela seletor(this, parcelas);
        if (ui::runModal(&seletor) != int(ui::ModalResult::Ok) || seletor.Escolhida() < 0)
            return;
        escolhida = size_t(seletor.Escolhida());
    }
    const TParcelaDaSituacao &p = parcelas[escolhida];
    // A notice only: the row is filled all the same. In the settled mode the advances are not
    // looked up.
    if (!quitados && sf::FornecedorComAdiantamentos(ModuloDados->Empresa, p.Fornecedor))
        MensagemAdvertencia(QStringLiteral("Este fornecedor possui adiantamentos com saldo. Favor verificar se o adiantamento será utilizado "
                                           "neste documento antes de enviá-lo para quitação."));
    TLinhaDaSituacao &linha = Linhas[size_t(l)];
    linha.Parcela = p;
    linha.Situacao = edtSituacao->text().trimmed().toInt();
    // The history gets the server's time at which the number was entered, not the time of the
    // save.
    linha.Data = ModuloDados->ObterDataHoraServidor();
    MostrarLinha(l);
    // Locks the pending or settled choice while the batch has rows; it opens again after a save or
    // when the last row is removed.
    rdgPendentes->parentWidget()->setEnabled(false);
}

// The order matters: copy the rows for printing, save, empty the window, print.
void TEdicaoSituacaoDocumentosAPagar::btnAplicarClick()
{
    std::vector<TLinhaDaSituacao> preenchidas;
    for (const TLinhaDaSituacao &l : Linhas)
        if (l.Parcela.Numint > 0)
            preenchidas.push_back(l);
    if (preenchidas.empty())
        throw EErro(QStringLiteral("É preciso informar o(s) número(s) interno(s)."));
    // the rows as shown, kept for the listing printed after the commit
    db::Dataset lista(QStringLiteral("Lista"));
    // The list has no SQL behind it, so its fields are declared by hand from the grid's titles and
    // filled with the cell texts, which makes the print match the screen.
    lista.setLocal(true);
    for (int c = 0; c < grdDocumentos->columnCount(); ++c)
        lista.addField(grdDocumentos->horizontalHeaderItem(c)->text(), db::FieldType::String, 120);
    lista.open();
    for (int l = 0; l < grdDocumentos->rowCount(); ++l) {
        // The same test that chose `preenchidas`, so the printed list and the saved batch hold the
        // same rows.
        if (l >= int(Linhas.size()) || Linhas[size_t(l)].Parcela.Numint <= 0)
            continue;
        lista.append();
        for (int c = 0; c < grdDocumentos->columnCount(); ++c)
            if (const QTableWidgetItem *i = grdDocumentos->item(l, c))
                lista.field(c).setValue(i->text());
        lista.post();
    }
    lista.first();
    try {
        {
            TAmpulheta ampulheta;
            // If this raises, the clearing below is skipped and the rows stay in the window for
            // another attempt.
            sf::GravarSituacoes(ModuloDados->Empresa, preenchidas, ModuloDados->ObterNomeOperador());
        }
        // Emptied after the commit and before printing, so a failed print does not leave saved
        // rows behind to be saved, and entered in the history, a second time.
        grdDocumentos->setRowCount(0);
        Linhas.clear();
        rdgPendentes->parentWidget()->setEnabled(true);
        TAmpulheta ampulheta;
        ImprimirListagem(lista, windowTitle());
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
    if (MensagemPergunta(QStringLiteral("Para imprimir esta mesma lista novamente após fechar a tela será preciso redigitar os números "
                                        "internos. A impressão foi feita com sucesso?"),
                         4 | 0x100)
        == 6)
        reject();
}

// Rows without a found instalment do not count: a save would have skipped them, so closing loses
// nothing and no question is asked.
void TEdicaoSituacaoDocumentosAPagar::btnFecharClick()
{
    bool preenchida = false;
    for (const TLinhaDaSituacao &l : Linhas)
        preenchida = preenchida || l.Parcela.Numint > 0;
    if (preenchida && MensagemPergunta(QStringLiteral("Deseja fechar sem gravar as alterações?"), 4 | 0x100) != 6)
        return;
    reject();
}

// The window lives on the stack and the modal run holds this function until it closes, so rows not
// saved by then are gone with it.
void AbrirEdicaoSituacaoDocumentosAPagar()
{
    TEdicaoSituacaoDocumentosAPagar f(QApplication::activeWindow());
    ui::runModal(&f);
}
