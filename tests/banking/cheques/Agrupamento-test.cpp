// The grouping of outgoing cheque entries under one number, on a company made by the program:
// what the selection lists, what the dialog proposes, the numbering above every number in use,
// and a grouping written whole or not at all.
#include "banking/cheques/Agrupamento.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Helpers for entries of DIARIO and for reading them back. They write and read on EmpresaAdm,
// apart from the Empresa connection, so what they see of a grouping made on the latter is what it
// committed.
class AgrupamentoDeCheques : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Registered ahead of the base set-up, so the numbering procedures are already known when
        // the connections are made.
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        // Account 2 exists only to hold entries that must stay out of a selection or grouping on
        // account 1.
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um'), (2, 'Banco Dois')"));
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Gives the first field of the first row, or an invalid variant when there is no row, which
    // toInt() turns into 0.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // An entry of account `conta`, document CHQ; returns its NUMLAN.
    static int Lancamento(int dia, double valor, const char *dc = "S", const char *ticado = "N", int conta = 1, const char *numdoc = nullptr,
                          int numchq = 0)
    {
        // The day is padded to two digits, so 3 gives '2026-03-03'. A null numdoc is written as an
        // unquoted NULL, not as an empty text, and numchq 0 means the entry is not grouped.
        Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, FAVORECIDO, TICADO, NUMDOC, NUMCHQ) "
                           "values ('2026-03-%1', %2, 'CHQ', '%3', %4, 'Pagamento', 'Quem recebe', '%5', %6, %7)")
                .arg(dia, 2, 10, QChar(u'0'))
                .arg(conta)
                .arg(QString::fromLatin1(dc))
                .arg(valor)
                .arg(QString::fromLatin1(ticado))
                .arg(numdoc ? QStringLiteral("'%1'").arg(QString::fromLatin1(numdoc)) : QStringLiteral("NULL"))
                .arg(numchq));
        // The new entry is taken to be the one with the highest number, which holds while the
        // helper is called from one thread and numbers rise with each insert.
        return Valor(QStringLiteral("select max(NUMLAN) from DIARIO")).toInt();
    }
    // Joins the cheque number, payee, date and reconciliation mark, the fields a grouping may
    // touch. An entry of day 3 as inserted reads "0|Quem recebe|2026-03-03|N".
    static QString Linha(int numlan)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(QStringLiteral("select NUMCHQ, FAVORECIDO, DATALAN, TICADO from DIARIO where NUMLAN = %1").arg(numlan));
        d.open();
        return QStringList{d.field(0).asString(), d.field(1).asString(), d.field(2).asDateTime().date().toString(Qt::ISODate), d.field(3).asString()}
            .join(u'|');
    }
    // The message of the exception f throws, or an empty string if it throws none.
    static QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(AgrupamentoDeCheques, SelecaoSoDeSaidasSemChequeNaoConciliadas)
{
    // Together the three cover what is accepted: D_C as "S", "D" or empty, and TICADO as "N" or
    // "P". Each entry after them breaks a single condition.
    const int a = Lancamento(3, 10), b = Lancamento(5, 20, "D", "P"), c = Lancamento(4, 30, "");
    Lancamento(4, 40, "E");                       // an inflow
    Lancamento(4, 50, "S", "S");                  // reconciled
    Lancamento(4, 60, "S", "N", 2);               // another account
    Lancamento(4, 70, "S", "N", 1, "0000123");    // printed already
    Lancamento(4, 80, "S", "N", 1, nullptr, 3);   // grouped already
    std::vector<int> achados;
    for (const auto &l : banking::PesquisarAgrupaveis(1, QStringLiteral("CHQ"), {}, {}, {}))
        achados.push_back(l.Numlan);
    // The days are 3, 5 and 4, so this order is that of the entry numbers, not of the dates.
    EXPECT_EQ(achados, (std::vector<int>{a, b, c}));
    // one day, and a period open at its end
    EXPECT_EQ(banking::PesquisarAgrupaveis(1, QStringLiteral("CHQ"), QDate(2026, 3, 4), {}, {}).size(), 1u);
    // After the single day come the start and the end of a period. From day 4 on there are b and
    // c; up to day 3 there is only a.
    EXPECT_EQ(banking::PesquisarAgrupaveis(1, QStringLiteral("CHQ"), {}, QDate(2026, 3, 4), {}).size(), 2u);
    EXPECT_EQ(banking::PesquisarAgrupaveis(1, QStringLiteral("CHQ"), {}, {}, QDate(2026, 3, 3)).size(), 1u);

    // the dialog proposes the latest date and the account's bank name
    const banking::TPropostaDeAgrupamento p = banking::ProporAgrupamento({QString::number(a), QString::number(b), QString::number(c), QStringLiteral("999999")});
    // Number 999999 belongs to no entry and is passed over without an error. The value is 10 + 20
    // + 30, and the date is that of b, the latest of the three though not the last given.
    EXPECT_EQ(p.Encontrados, 3);
    EXPECT_DOUBLE_EQ(p.Valor, 60);
    EXPECT_EQ(p.Data, QDate(2026, 3, 5));
    EXPECT_EQ(p.Favorecido, QStringLiteral("Banco Um"));
}

TEST_F(AgrupamentoDeCheques, NumeroAcimaDeTodosEGravadoNosMembros)
{
    const int a = Lancamento(3, 10), b = Lancamento(5, 20, "D", "P");
    const auto r = banking::GerarAgrupamento({QString::number(a), QString::number(b), QStringLiteral("999999")}, QDate(2026, 3, 9),
                                             QStringLiteral("Fornecedor"));
    EXPECT_EQ(r.Numero, 1);
    EXPECT_EQ(r.Agrupados, 2);
    // The payee and the date of the members are replaced as well as the number.
    EXPECT_EQ(Linha(a), QStringLiteral("1|Fornecedor|2026-03-09|N"));
    // This entry was created with TICADO "P", so the "N" shows that grouping also resets the mark.
    EXPECT_EQ(Linha(b), QStringLiteral("1|Fornecedor|2026-03-09|N"));

    // a grouping 7 reversed while 8 exists: the next is 9
    Lancamento(6, 1, "S", "N", 1, nullptr, 7);
    Lancamento(6, 1, "S", "N", 1, nullptr, 8);
    // Frees 7 while 8 stays in use. The next number must come from the highest in use, giving 9,
    // and must not fill the gap.
    Sql(QStringLiteral("update DIARIO set NUMCHQ = 0 where NUMCHQ = 7"));
    const int c = Lancamento(7, 5), d = Lancamento(7, 6);
    EXPECT_EQ(banking::GerarAgrupamento({QString::number(c), QString::number(d)}, QDate(2026, 3, 7), QStringLiteral("X")).Numero, 9);
}

// Two desks grouping at once, each on its own connection: the second starts while the first
// holds its number inside its transaction, waits for its commit and takes the next one.
TEST_F(AgrupamentoDeCheques, DuasConexoesAoMesmoTempoDoisNumeros)
{
    const int a = Lancamento(3, 10), b = Lancamento(4, 20), c = Lancamento(5, 30), d = Lancamento(6, 40);
    std::thread outraMesa;
    // Written by the second thread and read only after the join, which is what makes reading them
    // here well defined.
    banking::TResultadoDoAgrupamento segundo;
    QString erroDoSegundo;
    const auto primeiro = banking::GerarAgrupamento(ModuloDados->Empresa, {QString::number(a), QString::number(b)}, QDate(2026, 3, 9),
                                                    QStringLiteral("Primeira"), [&] {
                                                        // The function passed in may be called more than
                                                        // once; the thread is started on the first call
                                                        // only, since assigning to a thread that is still
                                                        // joinable ends the program.
                                                        if (!outraMesa.joinable()) {
                                                            outraMesa = std::thread([&] {
                                                                // An exception leaving the function of a std::thread
                                                                // would end the whole test program, so its text is
                                                                // kept and checked after the join.
                                                                try {
                                                                    segundo = banking::GerarAgrupamento(
                                                                        ModuloDados->EmpresaAdm, {QString::number(c), QString::number(d)},
                                                                        QDate(2026, 3, 9), QStringLiteral("Segunda"));
                                                                } catch (const std::exception &e) {
                                                                    erroDoSegundo = QString::fromUtf8(e.what());
                                                                }
                                                            });
                                                            // long enough for the other desk to reach the counter
                                                            std::this_thread::sleep_for(std::chrono::milliseconds(400));
                                                        }
                                                        return false;
                                                    });
    // The first grouping has returned by now, so the second is no longer held back and can finish.
    outraMesa.join();
    EXPECT_EQ(erroDoSegundo, QString());
    EXPECT_EQ(primeiro.Numero, 1);
    EXPECT_EQ(segundo.Numero, 2);
    EXPECT_EQ(segundo.Agrupados, 2);
    // One member of each pair is enough to show that each grouping wrote its own number and payee.
    EXPECT_EQ(Linha(b), QStringLiteral("1|Primeira|2026-03-09|N"));
    EXPECT_EQ(Linha(d), QStringLiteral("2|Segunda|2026-03-09|N"));
}

TEST_F(AgrupamentoDeCheques, UmMembroMudadoDesfazTudo)
{
    // Each case spoils the second entry in one way. The change is the text placed after "set" in
    // an update, and the error is a fragment that must appear in the message, since messages may
    // also carry details of the entry.
    struct Caso {
        const char *nome;
        const char *mudanca;  // applied to the second entry after the search
        const char *erro;
    };
    const Caso casos[] = {
        {"impresso", "NUMDOC = '0000101'", "já tem o cheque 0000101 emitido"},
        {"conciliado", "TICADO = 'S'", "já está conciliado"},
        {"agrupado", "NUMCHQ = 40", "Pelo menos um dos lançamentos selecionados já está agrupado"},
        {"entrada", "D_C = 'E'", "não é uma saída"},
        {"outra conta", "CODCONTA = 2", "é de outra conta ou documento"},
    };
    for (const Caso &caso : casos) {
        // Fresh entries for each case, so a change made by an earlier one has no effect here.
        const int a = Lancamento(3, 10), b = Lancamento(4, 20);
        Sql(QStringLiteral("update DIARIO set %1 where NUMLAN = %2").arg(QString::fromLatin1(caso.mudanca)).arg(b));
        const QString erro = Erro([&] { banking::GerarAgrupamento({QString::number(a), QString::number(b)}, QDate(2026, 3, 9), QStringLiteral("F")); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.erro))) << caso.nome << ": " << erro.toStdString();
        // The first entry could have been grouped by itself. Finding it with number 0 and its own
        // payee and date shows that one bad member leaves none of the others written.
        EXPECT_EQ(Linha(a), QStringLiteral("0|Quem recebe|2026-03-03|N")) << caso.nome;
    }
}

TEST_F(AgrupamentoDeCheques, JanelaAgrupaOsSelecionados)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('CHQ', 'Cheque', 'Cheque')"));
    const int a = Lancamento(3, 10), b = Lancamento(5, 20), c = Lancamento(4, 30);
    TAgrupamento janela;
    EXPECT_FALSE(janela.BtnPesquisar->isEnabled());
    janela.EdtCodConta->setText(QStringLiteral("1"));
    // Setting the text from code does not emit textEdited in Qt, so the signal is sent by hand to
    // make the window react as it does to typing.
    emit janela.EdtCodConta->textEdited(QStringLiteral("1"));
    // Typed in lower case on purpose: the search must still find the entries stored under CHQ.
    janela.EdtCodDoc->setText(QStringLiteral("chq"));
    emit janela.EdtCodDoc->textEdited(QStringLiteral("chq"));
    EXPECT_EQ(janela.EdtNomebanco->text(), QStringLiteral("Banco Um"));
    janela.rdbPeriodo->setChecked(true);
    ASSERT_TRUE(janela.BtnPesquisar->isEnabled());
    janela.BtnPesquisarClick();
    ASSERT_EQ(janela.LstDocs->topLevelItemCount(), 3);
    EXPECT_EQ(janela.Painel0->text(), QStringLiteral("3 documentos foram encontrados"));
    janela.LstDocs->topLevelItem(0)->setSelected(true);
    // A grouping needs at least two entries, so one selected line leaves the button disabled.
    EXPECT_FALSE(janela.BtnAgrupar->isEnabled());
    janela.LstDocs->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(janela.BtnAgrupar->isEnabled());
    // 10 + 20, so the first two lines are a and b: the list follows the entry numbers. In date
    // order the second line would be c and the total 40.
    EXPECT_EQ(janela.Painel1->text(), QStringLiteral("O Valor selecionado é  30,00"));
    // Takes the place of showing the dialog: it receives the dialog already filled in, and
    // returning true stands for the user confirming it.
    janela.Dialogo = [](TGerarAgrupamento &d) {
        EXPECT_EQ(d.edtFavorecido->text(), QStringLiteral("Banco Um"));
        return true;
    };
    janela.BtnAgruparClick();
    // The grouped entries leave the list without another search, and the panel text counts what is
    // left.
    EXPECT_EQ(janela.LstDocs->topLevelItemCount(), 1);
    EXPECT_EQ(janela.Painel0->text(), QStringLiteral("Restaram 1 documentos "));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where NUMCHQ = 1")).toInt(), 2);
    // The entry that was not selected keeps no number; the coalesce lets null and 0 both count as
    // ungrouped.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(NUMCHQ, 0) from DIARIO where NUMLAN = %1").arg(c)).toInt(), 0);
    Q_UNUSED(a);
    Q_UNUSED(b);
}

} // namespace
