// Bradesco's supplier payments from the menu: the send date typed, the file written in the
// account's exchange folder and the payment marked sent; its type changed in the pending
// window and the payment sent again; the bank's return read back from the same folder
// confirms it and moves the file into "Histórico".
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QTreeWidget>

using namespace operador;

// Runs one payment through the full exchange with the bank: sent, changed, sent again and
// confirmed by a return file. Enviar is used for both sendings and expects exactly one payment in
// the list each time, so the payment must be waiting whenever it is called. The test moves that
// state along in DOCPAG and CONTA: the send date is set, cleared by the pending window and set
// again, while the file sequence goes from 0 to 2. The return is made from the second file, so the
// steps can't be reordered.
class PagamentoEscritural : public SuiteConectada {
protected:
    // The connection is an argument because the test seeds three of them: Geral, Empresa and
    // EmpresaAdm.
    void Executar(db::Connection &c, const QString &sql)
    {
        db::Params nada;
        c.execute(sql, nada);
    }
    // "Movimento" > "Bradesco" > "Enviar...": the date typed, the progress window's list of one
    // payment written without error, then its OK.
    void Enviar()
    {
        // Must be registered before the menu is used, so that the answer is ready when the dialog
        // opens. An ASSERT in here leaves only the lambda, not Enviar.
        respostas.Quando(
            [](QWidget *dialogo) {
                EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Pagamento escritural: Bradesco"));
                QWidget *data = Campo(dialogo, QStringLiteral("Data de envio"));
                ASSERT_NE(data, nullptr) << Rotulos(dialogo).join(u'|').toStdString();
                ClicarEm(data);
                Tecla(Qt::Key_Home);   // the day's digits selected, then day, month and year
                Tecla(Qt::Key_Right, Qt::ShiftModifier);
                Tecla(Qt::Key_Right, Qt::ShiftModifier);
                // Digits only, the field keeping its separators: 07, 03 and 2026 give 7 March
                // 2026, the date the test later expects in CTRLPAGESC.
                Digitar(QStringLiteral("07032026"));
                Clicar(dialogo, QStringLiteral("Enviar"));
            },
            QStringLiteral("data de envio"));
        // The progress window stays up, modal, with its list until the operator's OK.
        respostas.Quando([](QWidget *) {}, QStringLiteral("envio"));
        Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Bradesco"), QStringLiteral("Enviar...")});
        respostas.Concluir();
        TEvolucao *envio = nullptr;
        // Looks through the top-level windows until one TEvolucao is both visible and finished,
        // for at most 5 seconds. Visibility alone wouldn't do, as the list is read right after.
        // The assertion also protects the uses of envio below from a null pointer.
        ASSERT_TRUE(Esperar([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *e = qobject_cast<TEvolucao *>(w); e && e->isVisible() && e->Terminado)
                    envio = e;
            return envio != nullptr;
        }, 5000)) << respostas.TextosMostrados().join(u'\n').toStdString();
        EXPECT_EQ(envio->windowTitle(), QString::fromUtf8("Envio concluído"));
        {
            auto *lista = envio->findChild<QTreeWidget *>(QStringLiteral("lstPgtos"));
            ASSERT_NE(lista, nullptr);
            ASSERT_EQ(lista->topLevelItemCount(), 1);
            // An empty first column is how a payment without error shows; the third column carries
            // its number.
            EXPECT_EQ(lista->topLevelItem(0)->text(0), QString());
            EXPECT_EQ(lista->topLevelItem(0)->text(2), QStringLiteral("9001"));
        }
        // The window may be destroyed or just hidden by its OK. QPointer turns null in the first
        // case, so the wait can test both without touching a deleted object. The wait matters for
        // what follows: a finished window still visible could be taken for the next one by the
        // same kind of search.
        QPointer<TEvolucao> abertaenvio(envio);
        Clicar(envio, QStringLiteral("OK"));
        EXPECT_TRUE(Esperar([&] { return !abertaenvio || !abertaenvio->isVisible(); }, 3000));
    }
};

TEST_F(PagamentoEscritural, EnviadoPeloMenuERetornoConfirmado)
{
    ASSERT_TRUE(ModuloDados);
    // The folder is made under the test's temporary directory and stored in the account as
    // PastaIntercambio, so the program and the test read and write the same files.
    const QString troca = tmp.caminho(QStringLiteral("troca"));
    QDir().mkpath(troca);
    Executar(ModuloDados->Geral, QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('PES', 'Pagamento escritural', 'Pagamento escritural')"));
    Executar(ModuloDados->Geral, QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (901, 'Fornecedor TED', '52998224725')"));
    Executar(ModuloDados->Empresa, QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, NUMAGENCIA, CONTABANCO, FormaPagamento) values (901, '341', '1234', '5678', '7')"));
    // the account's files are the administrator's to set
    Executar(ModuloDados->EmpresaAdm, QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, IdPgtoEscritural, CNPJPgtoEscritural, NUMSEQBR, DataInicial, "
                                                  "PastaIntercambio) values (77, 'Bradesco', 'ID77', '11222333000181', 0, '2026-01-01', '%1')")
                                       .arg(troca));
    // The bank entry ties the payment to the account: DOCPAG.NUMLANBCO points to entry 9001, whose
    // CODCONTA is 77 and whose CODDOC is the 'PES' document added above. Its date, 6 March, is one
    // day before the send date, so the two can be told apart in the checks.
    Executar(ModuloDados->Empresa, QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (9001, '2026-03-06', 77, 'PES', 'D', 80)"));
    Executar(ModuloDados->Empresa, QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORPAGO, NUMLANBCO, PgtoEscTipMov) values (9001, 901, 80, 80, 9001, '0')"));

    EscolherSistema(QStringLiteral("Pagamento Escritural"));
    Enviar();
    // Sending leaves two marks: the typed date on the payment and the account's sequence raised
    // from 0 to 1.
    EXPECT_EQ(Valor(QStringLiteral("select CTRLPAGESC from DOCPAG where NUMINT = 9001")).toDate(), QDate(2026, 3, 7));
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 77")).toInt(), 1);

    // "Pendências...": the payment sent, its type changed to a change; applied, it waits again.
    QWidget *pendencias = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Bradesco"), QString::fromUtf8("Pendências...")},
                                      QString::fromUtf8("Pagamento escritural: Pendências"));
    ASSERT_NE(pendencias, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    respostas.Concluir();
    QWidget *ate = Campo(pendencias, QString::fromUtf8("Pagamentos não confirmados enviados até"));
    ASSERT_NE(ate, nullptr);
    ClicarEm(ate);
    Tecla(Qt::Key_Home);
    // The limit is the send date itself, so finding the payment also shows that the limit includes
    // its own day.
    Digitar(QStringLiteral("07032026"));
    Clicar(pendencias, QStringLiteral("Pesquisar"));
    respostas.Concluir();
    auto *grade = pendencias->findChild<QTreeWidget *>(QStringLiteral("grdDocumentos"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->topLevelItemCount(), 1);
    EXPECT_EQ(grade->topLevelItem(0)->text(1), QStringLiteral("07/03/2026"));
    // The type is a combo box placed over column 0, so it has to be fetched with itemWidget; the
    // cast gives null if no combo is there.
    auto *tipo = qobject_cast<QComboBox *>(grade->itemWidget(grade->topLevelItem(0), 0));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->currentText(), QString::fromUtf8("Inclusão"));
    // The click opens the combo's list, Down moves one entry on from "Inclusão" and Return accepts
    // it, so this depends on "Alteração" being the next entry.
    ClicarEm(tipo);
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Return);
    respostas.Concluir();
    EXPECT_EQ(tipo->currentText(), QString::fromUtf8("Alteração"));
    // The row loses its send date as soon as the type changes, before Aplicar; the database is
    // checked after it.
    EXPECT_EQ(grade->topLevelItem(0)->text(1), QString());
    Clicar(pendencias, QStringLiteral("Aplicar"));
    respostas.Concluir();
    // The seeded '0', shown as "Inclusão", is now '5' for "Alteração". With CTRLPAGESC null again
    // the payment can enter the second file.
    EXPECT_EQ(Valor(QStringLiteral("select PgtoEscTipMov from DOCPAG where NUMINT = 9001")).toString(), QStringLiteral("5"));
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLPAGESC from DOCPAG where NUMINT = 9001")).isNull());
    Clicar(pendencias, QStringLiteral("Fechar"));
    respostas.Concluir();

    // Sent again as the day's second file, now as a change.
    Enviar();
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 77")).toInt(), 2);
    // The name follows the send date and the sequence: day 07, month 03, file 02.
    QFile remessa(QDir(troca).filePath(QStringLiteral("PG070302.REM")));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly));

    // The bank's scheduling answer in the same folder.
    QByteArray retorno = remessa.readAll();
    // The answer is the sent file edited in place. Both edits keep the length, one byte for one
    // here and two for two in the next line, so every other field stays at its position.
    retorno[67] = '1';
    retorno.replace(502 + 278, 2, "BD");
    QFile ret(QDir(troca).filePath(QStringLiteral("PG070302.RET")));
    ASSERT_TRUE(ret.open(QIODevice::WriteOnly));
    ret.write(retorno);
    // Closed before the menu is used, so the bytes are on disk when the program reads the file.
    ret.close();
    // The progress window stays up, modal, with its list until the operator's OK.
    respostas.Quando([](QWidget *) {}, QStringLiteral("recebimento"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Bradesco"), QStringLiteral("Receber")});
    respostas.Concluir();
    TEvolucao *recebimento = nullptr;
    // Both sending windows were closed by Enviar, so the finished window found here is the
    // receipt's.
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEvolucao *>(w); e && e->isVisible() && e->Terminado)
                recebimento = e;
        return recebimento != nullptr;
    }, 5000)) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(recebimento->windowTitle(), QString::fromUtf8("Recebimento concluído"));
    {
        auto *lista = recebimento->findChild<QTreeWidget *>(QStringLiteral("lstPgtos"));
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        EXPECT_EQ(lista->topLevelItem(0)->text(0), QString());
        EXPECT_EQ(lista->topLevelItem(0)->text(3), QStringLiteral("06/03/2026"));
    }
    QPointer<TEvolucao> abertarecebimento(recebimento);
    Clicar(recebimento, QStringLiteral("OK"));
    EXPECT_TRUE(Esperar([&] { return !abertarecebimento || !abertarecebimento->isVisible(); }, 3000));
    // The confirmation date is 6 March, as in the list, and not the 7 March of the sending.
    EXPECT_EQ(Valor(QStringLiteral("select DataConfirmacaoPgtoEsc from DOCPAG where NUMINT = 9001")).toDate(), QDate(2026, 3, 6));
    EXPECT_TRUE(QFile::exists(QDir(troca).filePath(QString::fromUtf8("Histórico/PG070302.RET"))));
}
