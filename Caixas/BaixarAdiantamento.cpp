/*
 * A dialog that lists one person's advances with their balances, lets the operator tick rows, and
 * closes or reopens them. One class serves both uses: desfazer_ picks the query, the labels and
 * the service called. Pesquisar fills the grid and remembers its side in listadoReceber_; each
 * row's mark cell carries the raw balance and the person, which Totalizar and GerarContrapartida
 * read back. btnBaixarClick calls the write-off functions or has a counter-document entered in the
 * editor, then lists again so that the grid shows the stored state.
 */
#include "Caixas/BaixarAdiantamento.h"

#include "Caixas/BaixaDeAdiantamentos.h"
#include "Caixas/SqlDoCaixa_p.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

QString DinheiroDaBaixa(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

QLineEdit *TotalDaBaixa(QFormLayout *f, const QString &rotulo, QWidget *dono)
{
    auto *e = new QLineEdit(dono);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    f->addRow(rotulo, e);
    return e;
}

// Grid column positions: their order follows the header labels and the column count given in the
// constructor, so a new column has to be added in all three places.
enum ColunaDaBaixa { ColMarca, ColValor, ColSaldo, ColData, ColNumint };

}


// With desfazer set, chkFinanceiro and edtEVOrigem are not created and stay null, so code that
// uses them has to test the mode or the pointer first.
TBaixarAdiantamento::TBaixarAdiantamento(QWidget *dono, bool desfazer) : QDialog(dono), desfazer_(desfazer)
{
    setObjectName(desfazer ? QStringLiteral("DesfazerBaixarAdiantamento") : QStringLiteral("BaixarAdiantamento"));
    setWindowTitle(desfazer ? QStringLiteral("Desfazimento de Baixa de Adiantamentos (que não geraram financeiro)")
                            : QStringLiteral("Baixa de Adiantamentos"));
    auto *v = new QVBoxLayout(this);
    auto *lado = new QGroupBox(this);
    auto *ll = new QHBoxLayout(lado);
    rdgPagar = new QRadioButton(QStringLiteral("Contas a Pagar"), lado);
    rdgReceber = new QRadioButton(QStringLiteral("Contas a Receber"), lado);
    rdgPagar->setChecked(true);
    ll->addWidget(rdgPagar);
    ll->addWidget(rdgReceber);
    v->addWidget(lado);
    auto *f = new QFormLayout;
    edtCadastro = new QLineEdit(this);
    edtCadastro->setObjectName(QStringLiteral("edtCadastro"));
    f->addRow(QStringLiteral("Cadastro"), edtCadastro);
    if (!desfazer) {
        chkFinanceiro = new QCheckBox(QStringLiteral("Gerar Financeiro"), this);
        chkFinanceiro->setObjectName(QStringLiteral("chkFinanceiro"));
        f->addRow(chkFinanceiro);
        edtEVOrigem = new QLineEdit(this);
        edtEVOrigem->setObjectName(QStringLiteral("edtEVOrigem"));
        f->addRow(QStringLiteral("Categoria para a contrapartida na contabilização da baixa"), edtEVOrigem);
    }
    v->addLayout(f);
    grdAdiantamentos = new QTableWidget(0, 5, this);
    grdAdiantamentos->setObjectName(QStringLiteral("grdAdiantamentos"));
    grdAdiantamentos->setHorizontalHeaderLabels({desfazer ? QStringLiteral("Desfazer") : QStringLiteral("Baixar"), QStringLiteral("Valor"),
                                                 QStringLiteral("Saldo"), QStringLiteral("Data prevista"), QStringLiteral("Nº interno")});
    grdAdiantamentos->verticalHeader()->hide();
    grdAdiantamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grdAdiantamentos, 1);
    auto *totais = new QFormLayout;
    edtNaoMarcado = TotalDaBaixa(totais, QStringLiteral("Não marcado:"), this);
    edtMarcado = TotalDaBaixa(totais, QStringLiteral("Marcado:"), this);
    edtDiferenca = TotalDaBaixa(totais, QStringLiteral("Diferença:"), this);
    v->addLayout(totais);
    auto *botoes = new QHBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnBaixar = new QPushButton(desfazer ? QStringLiteral("Desfazer baixa") : QStringLiteral("Baixar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(btnPesquisar);
    botoes->addStretch();
    botoes->addWidget(btnBaixar);
    botoes->addWidget(btnFechar);
    v->addLayout(botoes);
    btnBaixar->setEnabled(false);
    resize(640, 460);

    // Turns a member function into a slot that lets no standard exception out into Qt's event
    // loop, which is not made to handle them. EAbort ends the click silently; others are shown and
    // the dialog stays open.
    const auto protegido = [this](auto f) {
        return [this, f] {
            try {
                (this->*f)();
            } catch (const EAbort &) {
            } catch (const std::exception &e) {
                MostrarExcecaoPadrao(e);
            }
        };
    };
    connect(btnPesquisar, &QPushButton::clicked, this, protegido(&TBaixarAdiantamento::btnPesquisarClick));
    connect(btnBaixar, &QPushButton::clicked, this, protegido(&TBaixarAdiantamento::btnBaixarClick));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    if (chkFinanceiro)
        // the counter-document carries the balance: no accounting reversal, no contra category
        connect(chkFinanceiro, &QCheckBox::toggled, this, [this](bool ligado) {
            if (ligado)
                edtEVOrigem->clear();
            edtEVOrigem->setEnabled(!ligado);
        });
    connect(grdAdiantamentos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Filling the grid also raises itemChanged, so listando_ keeps Pesquisar from enabling the
        // button and totalling at every cell. Unticking a row enables the button too, which is why
        // btnBaixarClick checks for an empty selection.
        if (listando_ || item->column() != ColMarca)
            return;
        btnBaixar->setEnabled(true);
        Totalizar();
    });
    // one click on the mark column ticks or unticks the row
    connect(grdAdiantamentos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (QTableWidgetItem *m = coluna == ColMarca ? grdAdiantamentos->item(linha, ColMarca) : nullptr)
            m->setCheckState(m->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    edtCadastro->setFocus();
}

bool TBaixarAdiantamento::Receber() const { return rdgReceber->isChecked(); }

void TBaixarAdiantamento::btnPesquisarClick() { Pesquisar(true); }

void TBaixarAdiantamento::Pesquisar(bool avisar)
{
    bool ok = false;
    const int cadastro = edtCadastro->text().trimmed().toInt(&ok);
    if (!ok || cadastro == 0) {
        MensagemErro(QStringLiteral("Cadastro deve ser definido"));
        return;
    }
    TAmpulheta ampulheta;
    const bool receber = Receber();
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString pessoa = receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    // one row per advance, with the balance it has: an advance counts once however it was scheduled
    const QString saldo = desfazer_ ? QStringLiteral("ObterSaldoBaixaAdiantamento") : QStringLiteral("ObterSaldoAdiantamento");
    // The undo takes 'B' advances without a generated document, the condition DesfazerBaixas
    // repeats in its update; the write-off leaves out the two states BaixarAdiantamentos refuses.
    const QString situacao = desfazer_ ? QStringLiteral("upper(coalesce(d.SITADT, 'N')) = 'B' and d.Id_PGRCGeradoAdt is null")
                                       : QStringLiteral("upper(coalesce(d.SITADT, 'N')) not in ('B', 'D')");
    // The balance is computed in an inner select because its alias cannot be tested in the where
    // of the same select. A null SITPGTO counts as 'P' and leaves the advance out. Table, column
    // and function names are inserted as text from the constants above; the person goes as a
    // parameter.
    auto d = caixas::Consulta(ModuloDados->Empresa,
                              QStringLiteral("select * from (select d.NUMINT, coalesce(d.VALOR, 0) as VALOR, dbo.%1('%2', d.NUMINT) as Saldo, "
                                             "d.DATAVENC from %2 d where d.%3 = :N and d.TIPO = 'Adiantamento' "
                                             "and coalesce(d.SITPGTO, 'P') <> 'P' and %4) x where x.Saldo > 0 order by x.DATAVENC, x.NUMINT")
                                  .arg(saldo, tabela, pessoa, situacao),
                              {cadastro});
    listando_ = true;
    grdAdiantamentos->setRowCount(0);
    for (d->first(); !d->eof(); d->next()) {
        const int l = grdAdiantamentos->rowCount();
        grdAdiantamentos->insertRow(l);
        auto *m = new QTableWidgetItem;
        // Without ItemIsUserCheckable Qt does not toggle the box itself. The cellClicked handler
        // does it, and with the flag a click on the box would toggle twice and end where it began.
        m->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m->setCheckState(Qt::Unchecked);
        // The balance is kept as a number, so that totals need not parse a cell such as 1.234,56.
        // The person is stored beside it and is unaffected by later edits of edtCadastro.
        m->setData(Qt::UserRole, d->fieldByName(QStringLiteral("Saldo")).asFloat());
        m->setData(Qt::UserRole + 1, cadastro);
        grdAdiantamentos->setItem(l, ColMarca, m);
        grdAdiantamentos->setItem(l, ColValor, new QTableWidgetItem(DinheiroDaBaixa(d->fieldByName(QStringLiteral("VALOR")).asFloat())));
        grdAdiantamentos->setItem(l, ColSaldo, new QTableWidgetItem(DinheiroDaBaixa(d->fieldByName(QStringLiteral("Saldo")).asFloat())));
        grdAdiantamentos->setItem(
            l, ColData, new QTableWidgetItem(d->fieldByName(QStringLiteral("DATAVENC")).value().toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))));
        grdAdiantamentos->setItem(l, ColNumint, new QTableWidgetItem(QString::number(d->fieldByName(QStringLiteral("NUMINT")).value().toInt())));
    }
    listando_ = false;
    listadoReceber_ = receber;
    // The change handler ignored the fill, so the totals are brought up to date once here.
    Totalizar();
    btnBaixar->setEnabled(false);
    if (grdAdiantamentos->rowCount() == 0 && avisar)
        MensagemAdvertencia(desfazer_ ? QStringLiteral("Nenhum adiantamento baixado foi encontrado") : QStringLiteral("Nenhum adiantamento foi encontrado"));
    else
        grdAdiantamentos->setCurrentCell(0, ColMarca);
}

std::vector<int> TBaixarAdiantamento::Marcados() const
{
    std::vector<int> out;
    for (int l = 0; l < grdAdiantamentos->rowCount(); ++l) {
        if (grdAdiantamentos->item(l, ColMarca)->checkState() != Qt::Checked)
            continue;
        const int n = grdAdiantamentos->item(l, ColNumint)->text().toInt();
        if (std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    }
    return out;
}

// Adds the balances in the mark cells, not the advances' full values. With 100.00, 250.00 and
// 50.00 listed and the second ticked, it shows 150.00 unmarked, 250.00 marked and a difference of
// 100.00; the difference is negative when less is ticked than left.
void TBaixarAdiantamento::Totalizar()
{
    double marcado = 0, naoMarcado = 0;
    for (int l = 0; l < grdAdiantamentos->rowCount(); ++l) {
        const QTableWidgetItem *m = grdAdiantamentos->item(l, ColMarca);
        (m->checkState() == Qt::Checked ? marcado : naoMarcado) += m->data(Qt::UserRole).toDouble();
    }
    edtNaoMarcado->setText(DinheiroDaBaixa(naoMarcado));
    edtMarcado->setText(DinheiroDaBaixa(marcado));
    edtDiferenca->setText(DinheiroDaBaixa(marcado - naoMarcado));
}

void TBaixarAdiantamento::btnBaixarClick()
{
    const std::vector<int> marcados = Marcados();
    if (marcados.empty())
        return;
    TAmpulheta ampulheta;
    // the rows listed are of the side they were listed on, whatever the option shows now
    if (!desfazer_ && chkFinanceiro->isChecked())
        GerarContrapartida(marcados);
    else if (desfazer_)
        caixas::DesfazerBaixas(ModuloDados->Empresa, listadoReceber_, marcados);
    else
        caixas::BaixarAdiantamentos(ModuloDados->Empresa, listadoReceber_, marcados, edtEVOrigem->text().trimmed(),
                                    ModuloDados->ObterDataServidor());
    // Pesquisar takes the side from the radio buttons, so they are put on the side listed for the
    // rereading and given back the operator's choice afterwards. An exception from the write-off
    // leaves before this point, with the grid and its ticks as they were.
    const bool lado = rdgReceber->isChecked();
    rdgReceber->setChecked(listadoReceber_);
    // Both buttons are set because Qt refuses to uncheck the checked button of an exclusive pair:
    // when going from receivable to payable, the line above has no effect and this one makes the
    // switch.
    rdgPagar->setChecked(!listadoReceber_);
    // read again: what was written off leaves the list without a warning
    Pesquisar(false);
    rdgReceber->setChecked(lado);
    rdgPagar->setChecked(!lado);
}

int TBaixarAdiantamento::GerarContrapartida(const std::vector<int> &marcados)
{
    const bool receber = listadoReceber_;
    double total = 0;
    int pessoa = 0;
    for (int l = 0; l < grdAdiantamentos->rowCount(); ++l) {
        const QTableWidgetItem *m = grdAdiantamentos->item(l, ColMarca);
        if (m->checkState() != Qt::Checked)
            continue;
        // each advance once, however often it is listed
        total += m->data(Qt::UserRole).toDouble();
    }
    // currentRow is -1 with no current cell and is raised to 0, a row that exists because the
    // caller returns on an empty selection. Which row is used makes no difference to the person,
    // as one search writes the same number in every row.
    const int atual = std::max(0, grdAdiantamentos->currentRow());
    pessoa = grdAdiantamentos->item(atual, ColMarca)->data(Qt::UserRole + 1).toInt();
    if (pessoa <= 0)
        pessoa = edtCadastro->text().trimmed().toInt();
    // the counter-document is of the other side: a receivable for advances paid
    auto e = std::make_unique<TEdicaoDocFinanceiro>(this, 40, 1, receber ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"));
    if (e->NaoInicializado())
        return 0;
    // The optionals let the guards start only after the editor is known to be initialised. They
    // span both the editing and the marking below, so the document and the advances closed against
    // it belong together.
    std::optional<db::TransactionGuard> geral, empresa;
    geral.emplace(ModuloDados->Geral);
    empresa.emplace(ModuloDados->Empresa);
    e->EmTransacaoExterna = true;
    // The number read after the dialog is that of the editor's current record, so the buttons for
    // locating or including another are hidden; either pointer may be null.
    for (QPushButton *b : {e->btnLocalizar, e->btnIncluir})
        if (b)
            b->hide();
    e->AbrirNovoregistro();
    db::Dataset &d = e->TabelaEdicao;
    if (!d.isEditing())
        d.edit();
    d.fieldByName(QStringLiteral("DATAEMI")).setValue(ModuloDados->ObterDataServidor().startOfDay());
    d.fieldByName(receber ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE")).setValue(pessoa);
    // A sum of doubles can carry a tail, as 0.1 + 0.2 gives 0.30000000000000004, so it is rounded
    // to cents before it becomes the document's value.
    d.fieldByName(QStringLiteral("VALORLCTO")).setValue(std::round(total * 100.0) / 100.0);
    // Sets the new document apart: Pesquisar leaves 'D' rows out of the advances to write off, and
    // BaixarAdiantamentos refuses them.
    d.fieldByName(QStringLiteral("SITADT")).setValue(QStringLiteral("D"));
    e->setWindowTitle(QStringLiteral("Baixa de adiantamentos ") + (receber ? QStringLiteral("recebidos - A pagar") : QStringLiteral("pagos - A receber")));
    if (ui::runModal(e.get()) != int(ui::ModalResult::Ok)) {
        empresa->commit();
        geral->commit();
        return 0;
    }
    const int numint = d.fieldByName(QStringLiteral("NUMINT")).value().toInt();
    // A missing number stops here, before an advance could be marked 'B' with a reference to no
    // document.
    if (numint <= 0)
        throw EErro(QStringLiteral("Erro ao criar componente de inclusão de conta a pagar"));
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // Id_PGRCGeradoAdt records which document closed the advance. DesfazerBaixas requires it to be
    // null, so these advances are neither listed nor reopened by the undo.
    for (int n : marcados)
        caixas::Executar(ModuloDados->Empresa,
                         QStringLiteral("update %1 set SITADT = 'B', Id_PGRCGeradoAdt = :G where NUMINT = :N").arg(tabela), {numint, n});
    empresa->commit();
    geral->commit();
    MensagemInformacao((receber ? QStringLiteral("Gerado Conta a Pagar Nº interno: ") : QStringLiteral("Gerado Conta a Receber Nº interno: "))
                       + QString::number(numint));
    return numint;
}

void AbrirBaixarAdiantamento()
{
    // activeWindow may be null, and the dialog then opens without a parent. It lives on the stack
    // until the modal run ends.
    TBaixarAdiantamento f(QApplication::activeWindow());
    ui::runModal(&f);
}

void AbrirDesfazerBaixarAdiantamento()
{
    TDesfazerBaixarAdiantamento f(QApplication::activeWindow());
    ui::runModal(&f);
}
