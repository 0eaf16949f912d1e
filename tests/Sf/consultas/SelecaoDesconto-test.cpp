// The discounted receivables' window and its undo steps on a real company: a receipt of three
// receivables under one entry cancelled for all three after the question naming them (and not
// at all when it is refused), the second of two windows cancelling the same receipt refused, a
// reconciled entry refused, a write-off's cancel removing only its "Quitação" entries, and a
// reversal's cancel refused once its payable was settled.
#include "Sf/consultas/SelecaoDesconto.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "Cb/EdicaoContabilizacao.h"
#include "Cb/motor/Fechamento.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace selecao_desconto_teste {

// Fixture for discounted receivables on 10 March 2026. Passo drives a receivable through the
// settlement directly and PassoNaJanela through the window with its reviews. In DOCREC.SITPGTO a
// receivable goes from 'P' to 'S' on receipt and from 'S' to 'B' on write-off; a charge-back puts
// it back to 'P' and opens a 'Desconto' payable in DOCPAG. Cancelling a step returns it to the
// situation before that step.
class DescontosNaJanela : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Leaving SetUp early does not stop the test body, which is why the tests begin with the
        // same check.
        if (!ModuloDados)
            return;
        // The starting point has no accounting integration, so settling posts no journal entries
        // until a test turns it on. With payment authorisation off, the payable of a charge-back
        // is settled at once.
        Exec("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N', UsarAutorizacaoPgto = 'N'");
        // The accounting code 1.1.02 given here is the bank account expected later in the lines of
        // the reviews.
        Exec("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, DIASLIB, DIAUTIL, NUMCAD, CatEstornoDesconto) "
             "values (1, 'Banco Um', '1.1.02', 0, 'N', 900, '9.01')");
        Exec("insert into CADASTRO (NUMCAD, NOMECAD) values (70, 'Cliente Setenta'), (900, 'Banco')");
    }
    // Binds by name, unlike a positional list, so one value can serve a name that appears more
    // than once; Receber uses this for both its amounts and both its dates.
    int Exec(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {})
    {
        db::Params p;
        for (const auto &[n, v] : valores)
            p.add(db::Param(QString::fromLatin1(n))).setValue(v);
        return ModuloDados->Empresa.execute(sql, p);
    }
    // First column of the first row, or an invalid QVariant when there is none, which also reads
    // as 0 or as an empty text.
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Takes the text that follows "from": a table name, with its "where" if needed.
    int Contar(const QString &sql) { return Valor(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // A pending receivable of customer 70, issued and due on Dia, without instalments. Returns its
    // key.
    int Receber(double valor)
    {
        Exec(QStringLiteral("insert into DOCREC (Tipo, LOCAL, FILIAL, CLIENTE, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, CODCONTA) "
                            "values ('Comum', '001', '001', 70, 'A receber', :V, :V, :D, :D, 'P', '1')"),
             {{"V", valor}, {"D", Dia.startOfDay()}});
        return Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    }
    // One step through the settlement, as the window hands it over.
    void Passo(int modo, const std::vector<int> &docs, double total = 0)
    {
        // Mode 1 is the receipt of the discount, 2 the write-off and 3 the charge-back.
        TPedidoDeQuitacao p;
        p.Linha = {QStringLiteral("DOCREC"), docs.front()};
        p.Modo = modo;
        p.Data = Dia;
        p.ContaBancaria = 1;
        p.CodigoDocumentoBancario = QStringLiteral("CH");
        p.Operador = QStringLiteral("caixa");
        // The list and its total go only with several documents; a single one is identified by
        // Linha alone and the total argument is then not used.
        if (docs.size() > 1) {
            p.Documentos = docs;
            p.ValorTotal = total;
        }
        // QuitarDocumento works inside the caller's transaction. If it throws, commit is not
        // reached and the guard ends without it.
        db::TransactionGuard t(ModuloDados->Empresa);
        QuitarDocumento(ModuloDados->Empresa, p);
        t.commit();
    }
    // One run of the window's step over every listed row of the day; the reviews answer from
    // `respostas` in turn, and the histories they leave are numbered by review. What each review
    // showed, by its kind.
    QStringList PassoNaJanela(TModoDesconto modo, const std::vector<ui::ModalResult> &respostas)
    {
        // Each run gets a new window, so neither the list nor the selection of an earlier run can
        // carry over.
        TSelecaoDesconto janela(nullptr, modo);
        janela.edtDe->setText(QStringLiteral("10/03/2026"));
        janela.edtAte->setText(QStringLiteral("10/03/2026"));
        janela.Pesquisar(false);
        for (int i = 0; i < janela.grdDocumentos->topLevelItemCount(); ++i)
            janela.grdDocumentos->topLevelItem(i)->setSelected(true);
        QStringList vistas;
        size_t vez = 0;
        // Takes the place of running modal windows for the rest of this function: the value
        // returned is the answer the window code receives.
        ui::ScopedModalRunner executor([&](QWidget *w) {
            auto *r = qobject_cast<TEdicaoContabilizacao *>(w);
            // Windows other than the review, and reviews beyond the answers given, are cancelled
            // and left out of the result. A step with one review too many therefore cannot go
            // through unnoticed.
            if (!r || vez >= respostas.size())
                return int(ui::ModalResult::Cancel);
            QStringList desta;
            // Each accounting line becomes text such as "Dup: Baixa D 1.3.01 400.00": kind, debit
            // or credit, account and amount.
            for (const TLinhaContabil &l : r->Linhas())
                desta << QStringLiteral("%1 %2 %3 %4").arg(l.Tipo, QString(l.DebitoCredito), l.Conta).arg(l.Valor, 0, 'f', 2);
            // Sorted within one review, so the order of its lines does not matter; the order of
            // the reviews themselves is kept.
            desta.sort();
            vistas << QStringLiteral("%1: ").arg(r->TipoContabilizacao) + desta.join(QStringLiteral(", "));
            for (r->qryLcba2.first(); !r->qryLcba2.eof(); r->qryLcba2.next()) {
                r->qryLcba2.edit();
                // vez is still the index of the current review, so the first one leaves "Revisado
                // 1". The number later shows which review a posted line came from.
                r->qryLcba2.fieldByName(QStringLiteral("A02_HISTOR")).setValue(QStringLiteral("Revisado %1").arg(vez + 1));
                r->qryLcba2.post();
            }
            // The index moves on only here, after the history has used it.
            return int(respostas[vez++]);
        });
        janela.btnExecutarClick();
        return vistas;
    }
    // Gives the message of the exception, or an empty text when f went through, so refusals and
    // successes can be compared in the same way.
    static QString Falha(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // The same day that is typed as 10/03/2026 in the windows.
    const QDate Dia{2026, 3, 10};
};

TEST_F(DescontosNaJanela, CancelarUmRecebimentoCancelaOsTres)
{
    if (!ModuloDados)
        return;
    // A braced list is evaluated from left to right, so the keys rise in the order 100, 200, 300;
    // the question further down is expected to name them in that order.
    const std::vector<int> docs{Receber(100), Receber(200), Receber(300)};
    // a receivable with instalments is never offered
    const int comParcelas = Receber(50);
    Exec(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '2026-03-10 00:00:00', 50, 'P')").arg(comParcelas));
    auto pendentes = PesquisarDescontos(TModoDesconto::Recebimento, Dia, Dia);
    // Four receivables are pending but three are offered: the one with an instalment in DOCRECVC
    // stays out.
    EXPECT_EQ(pendentes.size(), 3u);
    // The total handed over is 100 + 200 + 300, and the bank journal gets one entry for it, not
    // three.
    Passo(1, docs, 600);
    EXPECT_EQ(Contar(QStringLiteral("DIARIO")), 1);

    const auto listados = PesquisarDescontos(TModoDesconto::CancelamentoRecebimento, Dia, Dia);
    ASSERT_EQ(listados.size(), 3u);
    // The shared entry number is what ties the three together; cancelling through one of them has
    // to reach the others.
    EXPECT_EQ(listados[1].LancamentoBancario, listados[0].LancamentoBancario);
    EXPECT_EQ(listados[1].Conta, 1);
    // refused at the question: nothing changes
    QString pergunta;
    // The step is started from the second row, yet the question names all three documents.
    // Answering no ends it quietly, without an exception.
    CancelarRecebimento(listados[1], [&](const QString &p) {
        pergunta = p;
        return false;
    });
    EXPECT_EQ(pergunta, QString::fromUtf8("Serão cancelados os descontos dos seguintes documentos: %1, %2, %3. Você confirma ?")
                            .arg(docs[0])
                            .arg(docs[1])
                            .arg(docs[2]));
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'S'")), 3);
    // a reconciled entry is not undone
    Exec(QStringLiteral("update DIARIO set TICADO = 'S'"));
    // The question is answered with yes here, so the refusal can come only from the reconciled
    // entry.
    EXPECT_TRUE(Falha([&] { CancelarRecebimento(listados[1], [](const QString &) { return true; }); }).contains(QStringLiteral("conciliado")));
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'S'")), 3);
    Exec(QStringLiteral("update DIARIO set TICADO = 'N'"));
    // With the mark taken back, the same row that was refused goes through.
    CancelarRecebimento(listados[1], [](const QString &) { return true; });
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'S'")), 0);
    // The 'Desconto' document opened by the receipt and its entry in the bank journal are removed
    // along with the change of situation.
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where Tipo = 'Desconto'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("DIARIO")), 0);
    // the second window, listing the same receipt, is refused
    EXPECT_EQ(Falha([&] { CancelarRecebimento(listados[0], [](const QString &) { return true; }); }),
              QString::fromUtf8("Situação do documento %1 foi alterada por outro usuário. Refaça a pesquisa").arg(docs[0]));
}

TEST_F(DescontosNaJanela, CancelarBaixaEEstorno)
{
    if (!ModuloDados)
        return;
    const int baixado = Receber(400), estornado = Receber(250);
    Passo(1, {baixado});
    Passo(1, {estornado});
    // Only one of the two is written off; the other stays received and is charged back further
    // down.
    Passo(2, {baixado});
    // the write-off's journal entry, and another kind that stays
    Exec(QString::fromUtf8("insert into LCBA2Hdr (Data, Tipo, ChaveDocrec) values ('2026-03-10 00:00:00', 'Quitação', %1), "
                           "('2026-03-10 00:00:00', 'Desconto', %1)")
             .arg(baixado));
    // One line for each of the two headers, so the count after the cancellation tells how many
    // headers kept theirs.
    Exec(QStringLiteral("insert into LCBA2 (A02_NUMLCT) select NUMLCT from LCBA2Hdr"));
    const auto baixas = PesquisarDescontos(TModoDesconto::CancelamentoBaixa, Dia, Dia);
    ASSERT_EQ(baixas.size(), 1u);
    CancelarBaixa(baixas[0]);
    // Cancelling the write-off returns the receivable to received, not to pending, and clears the
    // amount paid.
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(baixado)).toString(), u"S");
    EXPECT_TRUE(Valor(QStringLiteral("select VALORPAGO from DOCREC where NUMINT = %1").arg(baixado)).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select min(Tipo) from LCBA2Hdr where ChaveDocrec = %1").arg(baixado)).toString(), u"Desconto");
    // One of the two lines is left: the lines of a removed entry go with it.
    EXPECT_EQ(Contar(QStringLiteral("LCBA2")), 1);
    // The row in baixas[0] is out of date by now, and using it a second time is refused.
    EXPECT_NE(Falha([&] { CancelarBaixa(baixas[0]); }), QString());
    // back in the discounted list of its discount date
    EXPECT_EQ(PesquisarDescontos(TModoDesconto::Baixa, Dia, Dia).size(), 2u);

    // a reversal waiting for authorisation is cancelled; a settled one is not
    Exec("update PEMPRESA set UsarAutorizacaoPgto = 'S'");
    // With authorisation in use the payable of the charge-back stays pending, which is the case
    // that may still be cancelled.
    Passo(3, {estornado});
    auto estornos = PesquisarDescontos(TModoDesconto::CancelamentoEstorno, Dia, Dia);
    ASSERT_EQ(estornos.size(), 1u);
    // InternoDoEstorno is the key of that payable in DOCPAG; settling it by hand stands for a
    // payment made after the list was read.
    Exec(QStringLiteral("update DOCPAG set SITPGTO = 'Q' where NUMINT = %1").arg(estornos[0].InternoDoEstorno));
    EXPECT_EQ(Falha([&] { CancelarEstorno(estornos[0]); }), QString::fromUtf8("Estorno já foi quitado e não pode ser cancelado"));
    // The refused cancellation leaves the receivable as the charge-back had put it, pending.
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(estornado)).toString(), u"P");
    Exec(QStringLiteral("update DOCPAG set SITPGTO = 'P' where NUMINT = %1").arg(estornos[0].InternoDoEstorno));
    CancelarEstorno(estornos[0]);
    // With the payable pending again the cancellation works: the receivable is received once more
    // and its payable is deleted.
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(estornado)).toString(), u"S");
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG where Tipo = 'Desconto'")), 0);

    // the window lists the mode's rows and adds up the selection
    TSelecaoDesconto janela(nullptr, TModoDesconto::Baixa);
    janela.edtDe->setText(QStringLiteral("10/03/2026"));
    janela.edtAte->setText(QStringLiteral("10/03/2026"));
    janela.Pesquisar(false);
    ASSERT_EQ(janela.grdDocumentos->topLevelItemCount(), 2);
    janela.grdDocumentos->topLevelItem(0)->setSelected(true);
    janela.grdDocumentos->topLevelItem(1)->setSelected(true);
    // 400 + 250: the total follows the selection and needs no further call.
    EXPECT_DOUBLE_EQ(janela.TotalSelecionado, 650);
    // PedirDadosDoPasso is a static function object shared by the windows, so replacing it here
    // affects whatever runs afterwards.
    const auto pedir = TSelecaoDesconto::PedirDadosDoPasso;
    // Puts the saved function back when the scope ends, also when a failed ASSERT returns early; a
    // later test would otherwise meet this stub.
    struct TDevolver {
        decltype(TSelecaoDesconto::PedirDadosDoPasso) antes;
        ~TDevolver() { TSelecaoDesconto::PedirDadosDoPasso = antes; }
    } devolver{pedir};
    // Accepts without touching the arguments, so the step runs with the values the window
    // proposes.
    TSelecaoDesconto::PedirDadosDoPasso = [](QWidget *, TModoDesconto, QDate &, int &, QString &) { return true; };
    janela.btnExecutarClick();
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'B'")), 2);
    // The list is read again after the step, and written-off rows no longer belong to it.
    EXPECT_EQ(janela.grdDocumentos->topLevelItemCount(), 0);
}

// The write-off of one receivable opens the review of its own lines (the discounting bank's
// account against the customer's); the operator's history is what is posted, and leaving the
// review writes nothing off.
TEST_F(DescontosNaJanela, BaixaRevisadaAntesDeLancar)
{
    if (!ModuloDados)
        return;
    const int doc = Receber(400);
    // Received while integration is still off, so LCBA2 starts empty and the lines counted below
    // are those of the write-off.
    Passo(1, {doc});
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    // 1.3.01 is the account for receivables discounted at this bank, and 1.3.02 below is the
    // customer's own.
    Exec("update CONTA set CtbDescDup = '1.3.01' where CODCONTA = 1");
    Exec("insert into CLIENTE (CLIENTE, CODCTA) values (70, '1.3.02')");
    // The accounts used in the lines are put into the chart of accounts before anything posts to
    // them.
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.3.01"), QStringLiteral("1.3.02")});
    // The switch was changed directly in the table, so the parameters are read again before a
    // window depends on them.
    ModuloDados->ReabrirParametrosEmpresa();
    const auto pedir = TSelecaoDesconto::PedirDadosDoPasso;
    struct TDevolver {
        decltype(TSelecaoDesconto::PedirDadosDoPasso) antes;
        ~TDevolver() { TSelecaoDesconto::PedirDadosDoPasso = antes; }
    } devolver{pedir};
    TSelecaoDesconto::PedirDadosDoPasso = [](QWidget *, TModoDesconto, QDate &, int &, QString &) { return true; };
    // The review is first left and then accepted, on the same receivable. The order matters: the
    // second run finds the row in the list only because the first wrote nothing.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TSelecaoDesconto janela(nullptr, TModoDesconto::Baixa);
        janela.edtDe->setText(QStringLiteral("10/03/2026"));
        janela.edtAte->setText(QStringLiteral("10/03/2026"));
        janela.Pesquisar(false);
        ASSERT_EQ(janela.grdDocumentos->topLevelItemCount(), 1);
        janela.grdDocumentos->topLevelItem(0)->setSelected(true);
        QStringList vistas;
        ui::ScopedModalRunner executor([&](QWidget *w) {
            auto *r = qobject_cast<TEdicaoContabilizacao *>(w);
            // A modal window other than the review is cancelled, so an unexpected question cannot
            // let the step go on.
            if (!r)
                return int(ui::ModalResult::Cancel);
            for (const TLinhaContabil &l : r->Linhas())
                vistas << QStringLiteral("%1 %2 %3 %4").arg(l.Tipo, QString(l.DebitoCredito), l.Conta).arg(l.Valor, 0, 'f', 2);
            // The history is changed in both runs; whether it reaches LCBA2 depends only on the
            // answer returned below.
            for (r->qryLcba2.first(); !r->qryLcba2.eof(); r->qryLcba2.next()) {
                r->qryLcba2.edit();
                r->qryLcba2.fieldByName(QStringLiteral("A02_HISTOR")).setValue(QStringLiteral("Revisado"));
                r->qryLcba2.post();
            }
            return int(ok ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
        });
        janela.btnExecutarClick();
        vistas.sort();
        // The debit on the discount account and the credit on the customer's are both 400, the
        // value of the receivable. Sorting puts "Baixa" before "Cliente".
        EXPECT_EQ(vistas.join(QStringLiteral(", ")), u"Dup: Baixa D 1.3.01 400.00, Dup: Cliente na baixa C 1.3.02 400.00");
        EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'B'")), ok ? 1 : 0);
        // One journal line for the debit and one for the credit, both with the history typed in
        // the review.
        EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_HISTOR = 'Revisado'")), ok ? 2 : 0);
    }
}

// A discount's receipt and its charge-back open a 'Desconto' document each, reviewed before
// anything is written over the row as the step will write it: the receipt of two receivables
// is reviewed once per receivable, the bank's account against the discounted ones; leaving any
// review writes nothing, and OK posts what the operator left in each. A charge-back waiting for
// payment authorisation posts nothing yet, so it is not reviewed.
TEST_F(DescontosNaJanela, RecebimentoEEstornoRevisadosAntesDeGravar)
{
    if (!ModuloDados)
        return;
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("update CONTA set CtbDescDup = '1.3.01' where CODCONTA = 1");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.3.01")});
    ModuloDados->ReabrirParametrosEmpresa();
    const std::vector<int> docs{Receber(100), Receber(300)};
    const auto pedir = TSelecaoDesconto::PedirDadosDoPasso;
    struct TDevolver {
        decltype(TSelecaoDesconto::PedirDadosDoPasso) antes;
        ~TDevolver() { TSelecaoDesconto::PedirDadosDoPasso = antes; }
    } devolver{pedir};
    // Fills in what the operator would type. The receipt needs a bank account, and account 1 leads
    // to both accounting codes expected below.
    TSelecaoDesconto::PedirDadosDoPasso = [](QWidget *, TModoDesconto, QDate &data, int &conta, QString &documento) {
        data = QDate(2026, 3, 10);
        conta = 1;
        documento = QStringLiteral("CH");
        return true;
    };
    // The leading "1: " is the kind of posting the review was opened for, and the rest its two
    // lines in sorted form.
    const QString recebimento100 = QStringLiteral("1: Dup: Banco no recebimento D 1.1.02 100.00, Dup: Recebimento C 1.3.01 100.00");
    const QString recebimento300 = QStringLiteral("1: Dup: Banco no recebimento D 1.1.02 300.00, Dup: Recebimento C 1.3.01 300.00");
    // The first run leaves at the first review, so the second is not opened. The other accepts the
    // first and leaves the second, and the accepted one must not be written either.
    for (const auto &respostas : {std::vector{ui::ModalResult::Cancel}, std::vector{ui::ModalResult::Ok, ui::ModalResult::Cancel}}) {
        SCOPED_TRACE(respostas.size());
        const QStringList vistas = PassoNaJanela(TModoDesconto::Recebimento, respostas);
        EXPECT_EQ(vistas, respostas.size() == 1 ? QStringList{recebimento100} : QStringList({recebimento100, recebimento300}));
        EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'S' or Tipo = 'Desconto'")), 0);
        // Counts cannot be negative, so a sum of 0 shows that each of the three tables is empty.
        EXPECT_EQ(Contar(QStringLiteral("DIARIO")) + Contar(QStringLiteral("LCBA2")) + Contar(QStringLiteral("LCBA2Hdr")), 0);
    }
    // The same two reviews open again as if for the first time, now both accepted.
    EXPECT_EQ(PassoNaJanela(TModoDesconto::Recebimento, {ui::ModalResult::Ok, ui::ModalResult::Ok}), QStringList({recebimento100, recebimento300}));
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'S'")), 2);
    // Two reviews and two accounting entries, but a single entry in the bank journal for the whole
    // receipt.
    EXPECT_EQ(Contar(QStringLiteral("DIARIO")), 1);
    // Follows the link from journal line to header, to the 'Desconto' document and through NUMDESC
    // to the receivable. "Revisado 2" has to end at docs[1], the one of 300; if the reviews were
    // mixed up, the count would be 0.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_HISTOR = 'Revisado %1' and A02_NUMLCT in (select NUMLCT from LCBA2Hdr where ChaveDocrec = "
                                        "(select NUMINT from DOCREC where Tipo = 'Desconto' and NUMDESC = %2))")
                             .arg(i + 1)
                             .arg(docs[size_t(i)])),
                  2);
    // Two lines for each of two entries; kept as the base for the counts after the charge-backs.
    const int lancamentos = Contar(QStringLiteral("LCBA2"));
    EXPECT_EQ(lancamentos, 4);

    // the charge-back of the first: one review of the new payable, the bank's account credited
    const QString estorno = QStringLiteral("3: Dup: Banco no estorno C 1.1.02 100.00, Dup: Estorno D 1.3.01 100.00");
    {
        // PassoNaJanela goes over both discounted rows, yet a single review comes out, that of the
        // 100.
        const QStringList vistas = PassoNaJanela(TModoDesconto::Estorno, {ui::ModalResult::Cancel});
        EXPECT_EQ(vistas, QStringList{estorno});
        EXPECT_EQ(Contar(QStringLiteral("DOCPAG where Tipo = 'Desconto'")), 0);
        EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'S'")), 2);
        EXPECT_EQ(Contar(QStringLiteral("LCBA2")), lancamentos);
    }
    EXPECT_EQ(PassoNaJanela(TModoDesconto::Estorno, {ui::ModalResult::Ok}), QStringList{estorno});
    // Authorisation is off, so the new payable is settled as soon as it is written.
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG where Tipo = 'Desconto' and SITPGTO = 'Q'")), 1);
    // The entry hangs on ChaveDocpag this time, because the document of a charge-back is a
    // payable.
    EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_HISTOR = 'Revisado 1' and A02_NUMLCT in (select NUMLCT from LCBA2Hdr where ChaveDocpag = "
                                    "(select NUMINT from DOCPAG where Tipo = 'Desconto'))")),
              2);
    // waiting for authorisation: no review, no entry
    Exec("update PEMPRESA set UsarAutorizacaoPgto = 'S'");
    // No answers are given, so a review would be cancelled and stop the step. The pending payable
    // counted next shows that the step did go through without one.
    EXPECT_EQ(PassoNaJanela(TModoDesconto::Estorno, {}), QStringList());
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG where Tipo = 'Desconto' and SITPGTO = 'P'")), 1);
    // Still the four lines of the receipt and the two of the first charge-back: 4 + 2 = 6.
    EXPECT_EQ(Contar(QStringLiteral("LCBA2")), lancamentos + 2);
}

// A receipt or a charge-back dated in the closed accounting period posts only with an
// authoriser: the window asks for one before anything else (refused there, nothing is written
// and no review opens), and the settlement refuses the step without one and logs it with one.
TEST_F(DescontosNaJanela, PeriodoFechadoPedeAutorizador)
{
    if (!ModuloDados)
        return;
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    // Closed up to 31 March, so a step dated 10 March falls inside the closed period.
    Exec("update PARFN set DatFecContabil = '2026-03-31'");
    Exec("update CONTA set CtbDescDup = '1.3.01' where CODCONTA = 1");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.3.01")});
    ModuloDados->ReabrirParametrosEmpresa();
    const int doc = Receber(100);
    const auto pedir = TSelecaoDesconto::PedirDadosDoPasso;
    struct TDevolver {
        decltype(TSelecaoDesconto::PedirDadosDoPasso) antes;
        ~TDevolver() { TSelecaoDesconto::PedirDadosDoPasso = antes; }
    } devolver{pedir};
    // The date returned decides whether an authoriser is needed, so the stub sets it instead of
    // leaving it to the window.
    TSelecaoDesconto::PedirDadosDoPasso = [](QWidget *, TModoDesconto, QDate &data, int &conta, QString &) {
        data = QDate(2026, 3, 10);
        conta = 1;
        return true;
    };
    {
        TSelecaoDesconto janela(nullptr, TModoDesconto::Recebimento);
        janela.edtDe->setText(QStringLiteral("10/03/2026"));
        janela.edtAte->setText(QStringLiteral("10/03/2026"));
        janela.Pesquisar(false);
        ASSERT_EQ(janela.grdDocumentos->topLevelItemCount(), 1);
        janela.grdDocumentos->topLevelItem(0)->setSelected(true);
        QStringList mostradas;
        // Cancels whatever opens and notes its class, so the list shows both which window came
        // first and that no other followed.
        ui::ScopedModalRunner executor([&](QWidget *w) {
            mostradas << QString::fromLatin1(w->metaObject()->className());
            return int(ui::ModalResult::Cancel);
        });
        // Refusing at the prompt leaves the handler through EAbort, which ends the step before
        // anything is written.
        EXPECT_THROW(janela.btnExecutarClick(), EAbort);
        EXPECT_EQ(mostradas, QStringList{QStringLiteral("TPedeAutorizadorCtb")});
        EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'S' or Tipo = 'Desconto'")), 0);
    }
    // Counts the log of postings made in the closed period, to be compared before and after each
    // attempt.
    const auto registros = [] { return int(ctb::LerRegistroDoFechamento().size()); };
    // Both modes use the same receivable, and the order matters: it can be charged back only after
    // it was received. The settlement is called without the window here, so the rule is seen to
    // hold there as well.
    for (const int modo : {1, 3}) {
        SCOPED_TRACE(modo);
        TPedidoDeQuitacao p;
        p.Linha = {QStringLiteral("DOCREC"), doc};
        p.Modo = modo;
        p.Data = Dia;
        p.ContaBancaria = 1;
        p.Operador = QStringLiteral("caixa");
        const int antes = registros();
        const QString situacao = Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(doc)).toString();
        // Captures p by reference, so the second call sees the authoriser set in between and is
        // otherwise the same request.
        const auto executar = [&] {
            db::TransactionGuard t(ModuloDados->Empresa);
            QuitarDocumento(ModuloDados->Empresa, p);
            t.commit();
        };
        EXPECT_NE(Falha(executar), QString());
        // Compared with the situation read just before, which is 'P' for the receipt and 'S' for
        // the charge-back.
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(doc)).toString(), situacao);
        EXPECT_EQ(registros(), antes);
        p.AutorizadorContabil = QStringLiteral("contador");
        EXPECT_EQ(Falha(executar), QString());
        EXPECT_EQ(registros(), antes + 1);
        // The headers add up over the loop: one from the receipt, then a second from the
        // charge-back.
        EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr")), modo == 1 ? 1 : 2);
    }
}

// Cancelling a receipt or a charge-back deletes the journal entry of its 'Desconto' document: of
// the closed accounting period only with an authoriser, asked by the window before anything is
// written. Refused at the prompt, or confirmed with no name by an operator without the right,
// nothing goes and nothing is logged; with a name the step goes and the delete is logged under
// the document whose entry went.
TEST_F(DescontosNaJanela, CancelamentosNoPeriodoFechadoPedemAutorizador)
{
    if (!ModuloDados)
        return;
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("update CONTA set CtbDescDup = '1.3.01' where CODCONTA = 1");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.3.01")});
    ModuloDados->ReabrirParametrosEmpresa();
    const int recebido = Receber(100), estornado = Receber(250);
    // Both receipts run before the period is closed further down, so they post their entries
    // without an authoriser.
    Passo(1, {recebido});
    Passo(1, {estornado});
    // a charge-back waiting for payment authorisation, with an entry of its payable
    Exec("update PEMPRESA set UsarAutorizacaoPgto = 'S'");
    Passo(3, {estornado});
    const int pagar = Valor(QStringLiteral("select NUMINT from DOCPAG where Tipo = 'Desconto'")).toInt();
    // A charge-back waiting for authorisation posts nothing, so its payable gets an entry by hand;
    // without one the cancellation would have nothing to delete in the closed period.
    Exec(QString::fromUtf8("insert into LCBA2Hdr (Data, Tipo, ChaveDocpag) values ('2026-03-10 00:00:00', 'Quitação', %1)").arg(pagar));
    Exec(QStringLiteral("insert into LCBA2 (A02_NUMLCT) select NUMLCT from LCBA2Hdr where ChaveDocpag = %1").arg(pagar));
    // The journal entry belongs to the 'Desconto' document and not to the receivable, so its key
    // is looked up through NUMDESC.
    const int descontoRecebido = Valor(QStringLiteral("select NUMINT from DOCREC where Tipo = 'Desconto' and NUMDESC = %1").arg(recebido)).toInt();
    ASSERT_EQ(Contar(QStringLiteral("LCBA2Hdr where ChaveDocrec = %1").arg(descontoRecebido)), 1);
    // The period is closed only now, with the entries already inside it.
    Exec("update PARFN set DatFecContabil = '2026-03-31'");
    ModuloDados->ReabrirParametrosEmpresa();

    // documento is the key under which the entry is posted and logged, in the table named by
    // tabela. listado is the receivable whose situation changes, to pending when the receipt is
    // cancelled and to received when the charge-back is.
    const struct {
        TModoDesconto modo;
        const char *tabela;
        int documento, listado;
        const char *situacaoDepois;
    } casos[] = {
        {TModoDesconto::CancelamentoRecebimento, "DOCREC", descontoRecebido, recebido, "P"},
        {TModoDesconto::CancelamentoEstorno, "DOCPAG", pagar, estornado, "S"},
    };
    // Keeps the log rows of one document. The key is matched with its ";Chave=" prefix at the end
    // of the text, so key 1 does not also find 11 or 12.
    const auto registros = [](const char *tabela, int numint) {
        QStringList r;
        for (const ctb::TRegistroDoFechamento &l : ctb::LerRegistroDoFechamento())
            if (l.Tabela == QLatin1String(tabela) && l.Complemento.endsWith(QStringLiteral(";Chave=") + QString::number(numint)))
                r << l.Complemento;
        return r;
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        // Converting one side to std::string compares the text; two const char pointers would be
        // compared by address.
        const QString chave = QStringLiteral("LCBA2Hdr where Chave%1 = %2").arg(c.tabela == std::string("DOCREC") ? "Docrec" : "Docpag").arg(c.documento);
        const QString situacao = QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(c.listado);
        const QString antes = Valor(situacao).toString();
        // One full run of the window with a given answer and name at the prompt. Returns "abort"
        // when the prompt is refused, the message for another error, and an empty text when the
        // step went through.
        const auto cancelar = [&](ui::ModalResult resposta, const QString &autorizador) {
            TSelecaoDesconto janela(nullptr, c.modo);
            janela.edtDe->setText(QStringLiteral("10/03/2026"));
            janela.edtAte->setText(QStringLiteral("10/03/2026"));
            janela.Pesquisar(false);
            // Each mode lists only its own receivable: the received one has no charge-back, and
            // the other is no longer just received.
            EXPECT_EQ(janela.grdDocumentos->topLevelItemCount(), 1);
            int pedidos = 0;
            ui::ScopedModalRunner executor([&](QWidget *w) {
                auto *p = qobject_cast<TPedeAutorizadorCtb *>(w);
                if (!p)
                    return int(ui::ModalResult::Cancel);
                ++pedidos;
                // Set before the answer is returned, as if the name had been typed into the
                // prompt.
                p->NomeAutorizador = autorizador;
                return int(resposta);
            });
            QString falha;
            try {
                janela.btnExecutarClick();
            } catch (const EAbort &) {
                falha = QStringLiteral("abort");
            } catch (const std::exception &e) {
                falha = QString::fromUtf8(e.what());
            }
            // The authoriser is asked for exactly once, whichever way the run ends.
            EXPECT_EQ(pedidos, 1);
            return falha;
        };
        // The three runs share one document, and the first two must leave it as it was, or the
        // last would have nothing to cancel.
        EXPECT_EQ(cancelar(ui::ModalResult::Cancel, {}), u"abort");
        EXPECT_EQ(Contar(chave), 1);
        EXPECT_EQ(Valor(situacao).toString(), antes);
        EXPECT_TRUE(registros(c.tabela, c.documento).isEmpty());
        // OK without a name gets past the prompt but not past the check behind it, whose message
        // gives the closing date and the date of the entry.
        EXPECT_EQ(cancelar(ui::ModalResult::Ok, {}),
                  QString::fromUtf8("A contabilidade está fechada até 31/03/2026: um lançamento em 10/03/2026 precisa de um autorizador"));
        EXPECT_EQ(Contar(chave), 1);
        EXPECT_EQ(Valor(situacao).toString(), antes);
        EXPECT_TRUE(registros(c.tabela, c.documento).isEmpty());
        EXPECT_EQ(cancelar(ui::ModalResult::Ok, QStringLiteral("contador")), QString());
        // The header is gone and the receivable has taken its earlier situation, both in the same
        // run.
        EXPECT_EQ(Contar(chave), 0);
        EXPECT_EQ(Valor(situacao).toString(), QString::fromLatin1(c.situacaoDepois));
        const QStringList log = registros(c.tabela, c.documento);
        // Exactly one log row; the assertion also protects the access to log[0] on the next line.
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].contains(QStringLiteral("Autorizador=contador"))) << log[0].toStdString();
    }
}

// The write-off of two receivables at once opens one review each, on the account of the bank
// that discounted it: leaving either writes nothing off, and OK posts what was left in each.
TEST_F(DescontosNaJanela, BaixaDeDoisRevisadaPorDocumento)
{
    if (!ModuloDados)
        return;
    const std::vector<int> docs{Receber(100), Receber(300)};
    // 100 + 300, received while integration is off, so no accounting lines exist before the
    // write-offs.
    Passo(1, docs, 400);
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("update CONTA set CtbDescDup = '1.3.01' where CODCONTA = 1");
    Exec("insert into CLIENTE (CLIENTE, CODCTA) values (70, '1.3.02')");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.3.01"), QStringLiteral("1.3.02")});
    const auto pedir = TSelecaoDesconto::PedirDadosDoPasso;
    struct TDevolver {
        decltype(TSelecaoDesconto::PedirDadosDoPasso) antes;
        ~TDevolver() { TSelecaoDesconto::PedirDadosDoPasso = antes; }
    } devolver{pedir};
    // Only the date is filled in: the bank account is left alone, and the reviews still show the
    // account of the bank that discounted the receivables.
    TSelecaoDesconto::PedirDadosDoPasso = [](QWidget *, TModoDesconto, QDate &data, int &, QString &) {
        data = QDate(2026, 3, 10);
        return true;
    };
    const QStringList vistas{QStringLiteral("2: Dup: Baixa D 1.3.01 100.00, Dup: Cliente na baixa C 1.3.02 100.00"),
                             QStringLiteral("2: Dup: Baixa D 1.3.01 300.00, Dup: Cliente na baixa C 1.3.02 300.00")};
    // The first review is accepted and the second left, and the accepted one is not written off
    // either: the reviews come before the first write.
    EXPECT_EQ(PassoNaJanela(TModoDesconto::Baixa, {ui::ModalResult::Ok, ui::ModalResult::Cancel}), vistas);
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'B'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2")), 0);
    // The same two reviews appear again, which shows that the earlier run changed neither the list
    // nor the amounts.
    EXPECT_EQ(PassoNaJanela(TModoDesconto::Baixa, {ui::ModalResult::Ok, ui::ModalResult::Ok}), vistas);
    EXPECT_EQ(Contar(QStringLiteral("DOCREC where SITPGTO = 'B'")), 2);
    // The entry of a write-off hangs on the receivable itself, with no 'Desconto' document in
    // between, so ChaveDocrec is compared directly with docs[i].
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Contar(QStringLiteral("LCBA2 where A02_HISTOR = 'Revisado %1' and A02_NUMLCT in (select NUMLCT from LCBA2Hdr where ChaveDocrec = %2)")
                             .arg(i + 1)
                             .arg(docs[size_t(i)])),
                  2);
    // Two lines for each of the two receivables and no others in the journal.
    EXPECT_EQ(Contar(QStringLiteral("LCBA2")), 4);
}

} // namespace selecao_desconto_teste
