// The supplier payments of a bank whose layout the account keeps, from the menu: the account and
// date typed, the file laid out by the account's model in its exchange folder and the payment
// marked sent; the bank's return in the same folder, read by the account's own format, confirms
// it and moves the file into "Histórico".
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTreeWidget>

using namespace operador;

namespace {

// A header and one record a payment, 19 characters each.
QByteArray ModeloDaEstrada()
{
    // The layout is built in code as a report with two bands, each holding one memo that prints
    // one line of the file. The bands are 15.24 high and the second starts where the first ends,
    // so the lines follow one another without a gap.
    report::Report r;
    report::Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    report::Band &h = p.addBand(report::BandType::ReportTitle, QStringLiteral("Cabecalho"), QRectF(0, 0, 756, 15.24));
    // The letter H and 18 zeros make the 19 characters.
    h.addMemo(QStringLiteral("mCab"), QRectF(0, 0, 756, 15.24), QStringLiteral("H[REPLICATE('0', 18)]")).setFont(mono);
    report::Band &d = p.addBand(report::BandType::MasterData, QStringLiteral("Detalhe"), QRectF(0, 15.24, 756, 15.24));
    // D, two characters of origin, six of entry number and ten of value in cents: 1 + 2 + 6 + 10 =
    // 19. Entry 9101 of 80.00 with origin PG gives D, PG, 009101 and 0000008000. ROUND leaves STR
    // a whole number of cents.
    d.addMemo(QStringLiteral("mDet"), QRectF(0, 0, 756, 15.24),
              QStringLiteral("D[Registro.\"Origem\"][PADLEFT(STR([Registro.\"IdLcto\"]), 6, '0')]"
                             "[PADLEFT(STR(ROUND([Registro.\"Valor do pagamento\"] * 100)), 10, '0')]"))
        .setFont(mono);
    // Ties the band to the payments' dataset, for one D line a payment.
    d.setDataset(QStringLiteral("frpRegistro"));
    return ModeloDoRelatorio(r);
}

// Describes how to read back the lines the model above writes, so the two must change together.
// COPY counts from 1: in DPG0091010000008000, (2, 2) is PG, (4, 6) is 009101 and (10, 10) is
// 0000008000, which divided by 100 is 80. Where "::" appears, the text after it is the value that
// marks the line's kind, H or D. The last three entries are constants, so each record reads as
// paid on 6 March 2026 whatever the line holds.
const char *const kFormatoDaEstrada =
    "TamanhoDoRegistro=19\n"
    "Header=COPY(Linha, 1, 1)::H\n"
    "HeaderDeLote='N'\n"
    "TrailerDeLote='N'\n"
    "Trailer='N'\n"
    "LinhaComRetorno=COPY(Linha, 1, 1)::D\n"
    "Origem=COPY(Linha, 2, 2)\n"
    "IdLcto=COPY(Linha, 4, 6)\n"
    "ValorPagamento=STRTOINT(COPY(Linha, 10, 10)) / 100\n"
    "TipoMovimento='0'\n"
    "PagamentoEfetuado='S'\n"
    "DataPagamento='06032026'\n";

}

class PagamentoPorModeloNoMenu : public SuiteConectada {
protected:
    // Takes parameters because the account row carries the model as bytes and the format as text
    // of many lines; the plain inserts leave them out.
    void Executar(db::Connection &c, const QString &sql, const db::Params &p = {})
    {
        c.execute(sql, p);
    }
};

TEST_F(PagamentoPorModeloNoMenu, EnviadoPeloMenuERetornoConfirmado)
{
    ASSERT_TRUE(ModuloDados);
    const QString troca = tmp.caminho(QStringLiteral("troca-modelo"));
    QDir().mkpath(troca);
    Executar(ModuloDados->Geral, QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('PES', 'Pagamento escritural', 'Pagamento escritural')"));
    Executar(ModuloDados->Geral, QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (901, 'Fornecedor TED', '52998224725')"));
    Executar(ModuloDados->Empresa, QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, NUMAGENCIA, CONTABANCO, FormaPagamento) values (901, '341', '1234', '5678', '7')"));
    // The names are those of the placeholders :M, :P and :F in the insert below, which lists them
    // in another order.
    db::Params conta;
    conta.add(db::Param(QStringLiteral("M"))).setValue(ModeloDaEstrada());
    conta.add(db::Param(QStringLiteral("P"))).setValue(troca);
    conta.add(db::Param(QStringLiteral("F"))).setValue(QString::fromUtf8(kFormatoDaEstrada));
    // the account's files are the administrator's to set
    Executar(ModuloDados->EmpresaAdm,
             QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, NUMBANCO, NUMSEQBR, DataInicial, PastaIntercambio, ModeloPagamentoInt, "
                               "ExpressaoArqPagamento, MascaraRetPagamento, FormatoRetPagamentoInt, ErrosRetPagamentoInt) values "
                               "(78, 'Banco Modelo', '001', 0, '2026-01-01', :P, :M, '''PM'' + Código + ''.REM''', '*.RET', :F, '01=Recusado')"),
             conta);
    // The entry joins payment 9101 to account 78 and so to its model; both amounts are 80, the
    // value expected in the file.
    Executar(ModuloDados->Empresa, QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (9101, '2026-03-06', 78, 'PES', 'D', 80)"));
    Executar(ModuloDados->Empresa, QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORPAGO, NUMLANBCO, PgtoEscTipMov) values (9101, 901, 80, 80, 9101, '0')"));

    EscolherSistema(QStringLiteral("Pagamento Escritural"));
    // "Movimento" > "Outros" > "Enviar...": the account and the date typed.
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Pagamento escritural"));
            QWidget *codigo = Campo(dialogo, QStringLiteral("Conta"));
            QWidget *data = Campo(dialogo, QStringLiteral("Data de envio"));
            ASSERT_NE(codigo, nullptr) << Rotulos(dialogo).join(u'|').toStdString();
            ASSERT_NE(data, nullptr) << Rotulos(dialogo).join(u'|').toStdString();
            ClicarEm(codigo);
            // End and six Backspaces empty the field of up to six characters, so that 78 isn't
            // added to a code already there; on an empty field they do nothing.
            Tecla(Qt::Key_End);
            for (int i = 0; i < 6; ++i)
                Tecla(Qt::Key_Backspace);
            Digitar(QStringLiteral("78"));
            ClicarEm(data);
            Tecla(Qt::Key_Home);   // the day's digits selected, then day, month and year
            Tecla(Qt::Key_Right, Qt::ShiftModifier);
            Tecla(Qt::Key_Right, Qt::ShiftModifier);
            Digitar(QStringLiteral("07032026"));
            Clicar(dialogo, QStringLiteral("Enviar"));
        },
        QStringLiteral("conta e data"));
    // This sending is answered by a message, not by a progress window, and its answer too must be
    // ready before the menu is used.
    respostas.Mensagem(QStringLiteral("foi gerado com sucesso"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Outros"), QStringLiteral("Enviar...")});
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select CTRLPAGESC from DOCPAG where NUMINT = 9101")).toDate(), QDate(2026, 3, 7));
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 78")).toInt(), 1);
    QFile remessa(QDir(troca).filePath(QStringLiteral("PM078.REM")));
    ASSERT_TRUE(remessa.open(QIODevice::ReadOnly)) << QDir(troca).entryList().join(u' ').toStdString();
    const QByteArray enviado = remessa.readAll();
    // Compared byte for byte, with the CR LF that also ends the last line. A change in a width,
    // the padding or the line ending of the model shows here before the return is tried.
    EXPECT_EQ(enviado, QByteArray("H000000000000000000\r\nDPG0091010000008000\r\n"));

    // The bank's answer: the same records, in the same folder.
    QFile ret(QDir(troca).filePath(QStringLiteral("PM078.RET")));
    ASSERT_TRUE(ret.open(QIODevice::WriteOnly));
    // The file goes back unchanged, since the account's format supplies the payment's outcome and
    // date by itself.
    ret.write(enviado);
    ret.close();
    // The empty handler accepts the window without closing it, so its list can be read below.
    respostas.Quando([](QWidget *) {}, QStringLiteral("recebimento"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Outros"), QStringLiteral("Receber")});
    respostas.Concluir();
    TEvolucao *recebimento = nullptr;
    // Polls for a progress window that is visible and has finished; receiving is over by the time
    // the list is read.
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
        // The date comes from the format's constant '06032026', since the 19 characters of the
        // record hold none.
        EXPECT_EQ(lista->topLevelItem(0)->text(3), QStringLiteral("06/03/2026"));
    }
    // Watches a window that its OK may delete, so the wait accepts either a null pointer or a
    // hidden window.
    QPointer<TEvolucao> aberta(recebimento);
    Clicar(recebimento, QStringLiteral("OK"));
    EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
    // The confirmation has to reach the payment as well as the list, matched by the entry number
    // read from characters 4 to 9.
    EXPECT_EQ(Valor(QStringLiteral("select DataConfirmacaoPgtoEsc from DOCPAG where NUMINT = 9101")).toDate(), QDate(2026, 3, 6));
    EXPECT_TRUE(QFile::exists(QDir(troca).filePath(QString::fromUtf8("Histórico/PM078.RET"))));
}
