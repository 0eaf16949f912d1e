// The Bradesco payment file by position: what the bank reads from each record, and the rows
// refused before a wrong amount or a cut number could reach it.
#include "Repositorio/core/Excecoes.h"
#include "banking/pagamentos/LeiauteBradesco.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Builds header, payment and trailer records from two sample structures and compares them slice by
// slice, then reads records back through the return-file field lists. Pos turns the 1-based,
// inclusive positions of a bank layout into an offset and a length: 2 to 17 becomes mid(1, 16).
// Pagadora supplies the paying company and Credito a valid account credit at bank 237, which the
// other tests alter to reach the remaining payment modes and the refusals. Changing a sample value
// therefore shifts expectations in several tests.
QByteArray Pos(const QByteArray &r, int inicio, int fim) { return r.mid(inicio - 1, fim - inicio + 1); }

TContaPagadora Pagadora()
{
    TContaPagadora c;
    c.CodConta = 12;
    c.IdPgtoEscritural = QStringLiteral("IDEMP01");
    c.NomePgtoEscritural = QStringLiteral("Empresa Exemplo");
    c.CnpjPgtoEscritural = QStringLiteral("11222333000181");
    c.ContaPgtoEscritural = QStringLiteral("1234567");
    c.NumSeqBr = 41;
    return c;
}

TPagamentoEscritural Credito()
{
    TPagamentoEscritural p;
    p.Origem = QStringLiteral("PG");
    p.IdLcto = 77;
    p.Data = QDate(2026, 3, 7);
    p.Emissao = QDate(2026, 2, 1);
    p.Numero = 1234.0;
    p.Serie = QStringLiteral("A");
    p.Historico = QString::fromUtf8("pagamento de serviços");
    p.Valor = 100.0;
    p.CnpjCpf = QStringLiteral("52998224725");
    p.Nome = QStringLiteral("Fornecedor Um");
    p.Endereco = QStringLiteral("Rua A, 1");
    p.Cep = QStringLiteral("01234567");
    p.Banco = QStringLiteral("237");
    p.Agencia = QStringLiteral("1234");
    p.Conta = QStringLiteral("98765432101");
    p.TipoConta = QStringLiteral("1");
    p.Modo = QStringLiteral("1");
    p.Tipo = QStringLiteral("0");
    return p;
}

TEST(LeiauteBradesco, DigitoModulo11)
{
    // Weights run 2, 3, 4 and so on from the right: 4·2 + 3·3 + 2·4 + 1·5 = 30, remainder 8, and
    // 11 − 8 gives 3.
    EXPECT_EQ(CalcularDigitoModulo11(u"01234"), u'3');
    // 6·2 = 12 leaves remainder 1, and 11 − 1 = 10 does not fit one digit, so P is written.
    EXPECT_EQ(CalcularDigitoModulo11(u"00006"), u'P');
    // Remainder 0 would give 11, which becomes 0.
    EXPECT_EQ(CalcularDigitoModulo11(u"0"), u'0');
    // 1 at the ninth place from the right gets weight 2 again: 1·2 + 2·2 = 6, 11 − 6.
    EXPECT_EQ(CalcularDigitoModulo11(u"100000002"), u'5');
    // and at the eighth it gets 9: 9 + 4 = 13, remainder 2.
    EXPECT_EQ(CalcularDigitoModulo11(u"10000002"), u'9');
}

TEST(LeiauteBradesco, Ocorrencias)
{
    EXPECT_EQ(QuantidadeDeOcorrencias(), 95);
    EXPECT_EQ(DescricaoDaOcorrencia(u"BW"), QStringLiteral("PAGAMENTO EFETUADO"));
    EXPECT_EQ(DescricaoDaOcorrencia(u"AN"), QStringLiteral("CONTA CORRENTE DO FAVORECIDO INVALIDA"));
    EXPECT_EQ(DescricaoDaOcorrencia(u"HB"), QString::fromUtf8("NÃO EFETUADO - SALDO INSUFICIENTE"));
    // An unknown code gives an empty text, not an error. The match is exact: a letter padded with
    // a blank or a lower-case pair finds nothing.
    EXPECT_EQ(DescricaoDaOcorrencia(u"00"), QString());
    EXPECT_EQ(DescricaoDaOcorrencia(u"A "), QString());
    EXPECT_EQ(DescricaoDaOcorrencia(u"bw"), QString());
}

TEST(LeiauteBradesco, HeaderETrailer)
{
    const QByteArray h = MontarHeaderBradesco(Pagadora(), QDate(2026, 3, 7), QTime(9, 5, 3));
    // 500 positions plus CR and LF.
    ASSERT_EQ(h.size(), 502);
    EXPECT_TRUE(h.endsWith("\r\n"));
    EXPECT_EQ(Pos(h, 1, 11), QByteArray("0IDEMP01 20"));
    EXPECT_EQ(Pos(h, 12, 25), QByteArray("11222333000181"));
    EXPECT_EQ(Pos(h, 26, 65), QByteArray("Empresa Exemplo").leftJustified(40, ' '));
    // The stored sequence 41 goes out as 42, the next number, followed further on by the date and
    // the time as 090503.
    EXPECT_EQ(Pos(h, 66, 106), QByteArray("201000420000020260307090503             0"));
    // The account code travels left-aligned in blanks; the return test at the end reads it back as
    // CodConta.
    EXPECT_EQ(Pos(h, 107, 180), QByteArray("12").leftJustified(74, ' '));
    EXPECT_EQ(Pos(h, 495, 500), QByteArray("000001"));

    // Five payments make seven records with header and trailer, so 7 is both the count and this
    // record's own sequence number. The total is in cents over 17 digits: 1234.5 becomes 123450.
    const QByteArray t = MontarTrailerBradesco(5, 1234.5);
    EXPECT_EQ(Pos(t, 1, 24), QByteArray("9000007" "00000000000123450"));
    EXPECT_EQ(Pos(t, 25, 494), QByteArray(470, ' '));
    EXPECT_EQ(Pos(t, 495, 500), QByteArray("000007"));
}

TEST(LeiauteBradesco, CreditoEmContaBradesco)
{
    const QByteArray r = MontarRegistroBradesco(Credito(), Pagadora(), 2);
    ASSERT_EQ(r.size(), 502);
    EXPECT_EQ(Pos(r, 1, 17), QByteArray("11529982247000025"));  // a CPF: 9 digits, 0000, check digits
    EXPECT_EQ(Pos(r, 88, 95), QByteArray("01234567"));
    // Agency of four right-aligned, blank sixth; account of eleven: three zeros, ten, the last.
    EXPECT_EQ(Pos(r, 96, 119), QByteArray("23701234 00098765432101 "));
    // Origin and entry number over 14 digits. The return is read from these same positions, so
    // this is what ties a bank answer to its payment.
    EXPECT_EQ(Pos(r, 120, 135), QByteArray("PG00000000000077"));
    EXPECT_EQ(Pos(r, 136, 150), QByteArray(15, '0'));
    // Payment date, issue date, then a discount date left at zeros because there is no discount.
    EXPECT_EQ(Pos(r, 166, 190), QByteArray("20260307" "20260201" "00000000" "0"));
    // For a bill these 14 positions hold the due factor and the face value; a credit has no
    // factor, so the amount in cents sits behind zeros.
    EXPECT_EQ(Pos(r, 191, 204), QByteArray("00000000010000"));
    EXPECT_EQ(Pos(r, 205, 219), QByteArray("000000000010000"));
    // Kind 05, the number over ten digits, the series over two, mode 01 and the payment date
    // again.
    EXPECT_EQ(Pos(r, 250, 273), QByteArray("050000001234A 0120260307"));
    EXPECT_EQ(Pos(r, 277, 291), QByteArray("01          000"));
    // Upper-cased and in Latin-1, where Ç is one byte. In UTF-8 it would take two and push the
    // following fields out of position.
    EXPECT_EQ(Pos(r, 416, 450), QString::fromUtf8("PAGAMENTO DE SERVIÇOS").toLatin1().leftJustified(35, ' '));
    EXPECT_EQ(Pos(r, 479, 486), QByteArray("11234567"));
    EXPECT_EQ(Pos(r, 495, 500), QByteArray("000002"));
}

TEST(LeiauteBradesco, DocTedETransferencia)
{
    TPagamentoEscritural p = Credito();
    p.Banco = QStringLiteral("341");
    // Six characters fill the agency field, leaving no blank sixth place.
    p.Agencia = QStringLiteral("123456");
    p.FormaPagamento = QStringLiteral("7");
    p.CnpjCpf = QStringLiteral("11.222.333/0001-81");
    p.Tipo = QStringLiteral("9");
    const QByteArray r = MontarRegistroBradesco(p, Pagadora(), 3);
    // The punctuation is dropped and the CNPJ split as 011222333, 0001 and 81, with type 2 in
    // front.
    EXPECT_EQ(Pos(r, 2, 17), QByteArray("2011222333000181"));
    EXPECT_EQ(Pos(r, 96, 104), QByteArray("341123456"));
    // FormaPagamento, when given, replaces the mode: 7 is written as 07. Once it is cleared below,
    // Modo 3 gives 03.
    EXPECT_EQ(Pos(r, 264, 265), QByteArray("07"));
    EXPECT_EQ(Pos(r, 289, 291), QByteArray("9  "));
    EXPECT_EQ(Pos(r, 374, 382), QByteArray("C00000001"));
    // TipoConta is still 1 in the sample, yet a payment to another bank carries 0 here.
    EXPECT_EQ(Pos(r, 479, 479), QByteArray("0"));

    p.Modo = QStringLiteral("3");
    p.FormaPagamento.clear();
    p.CnpjCpf.clear();
    const QByteArray t = MontarRegistroBradesco(p, Pagadora(), 3);
    // With no CPF or CNPJ the type is 3 and the number is all zeros.
    EXPECT_EQ(Pos(t, 2, 17), QByteArray("3000000000000000"));
    EXPECT_EQ(Pos(t, 264, 265), QByteArray("03"));
    EXPECT_EQ(Pos(t, 374, 374), QByteArray("D"));
}

TEST(LeiauteBradesco, BoletoPorCodigoDeBarrasELinhaDigitavel)
{
    TPagamentoEscritural p = Credito();
    p.Modo = QStringLiteral("2");
    // Bank, agency and account are emptied to show that a bill takes them from its code; in mode 1
    // the same blanks are refused.
    p.Banco.clear();
    p.Agencia.clear();
    p.Conta.clear();
    p.SacadorAvalista = QStringLiteral("Sacador");
    // 237 bill: agency 1234, carteira 09, nosso número 00000012345, account 0012345.
    p.Codigo = QStringLiteral("2379") + QStringLiteral("1") + QStringLiteral("9000") + QStringLiteral("0000010000")
               + QStringLiteral("1234") + QStringLiteral("09") + QStringLiteral("00000012345") + QStringLiteral("0012345") + QStringLiteral("0");
    ASSERT_EQ(p.Codigo.size(), 44);
    const QByteArray r = MontarRegistroBradesco(p, Pagadora(), 2);
    // 104 is the digit of 01234 (3), 118 that of 0000000012345.
    EXPECT_EQ(Pos(r, 96, 104), QByteArray("237012343"));
    EXPECT_EQ(Pos(r, 105, 117), QByteArray("0000000012345"));
    // 5·2 + 4·3 + 3·4 + 2·5 + 1·6 = 50, remainder 6, so the digit is 5.
    EXPECT_EQ(Pos(r, 118, 118), QString(CalcularDigitoModulo11(u"0000000012345")).toLatin1());
    EXPECT_EQ(Pos(r, 119, 119), QByteArray(" "));
    // Carteira 09 widened to three digits and the nosso número to twelve.
    EXPECT_EQ(Pos(r, 136, 150), QByteArray("009000000012345"));
    EXPECT_EQ(Pos(r, 191, 219), QByteArray("90000000010000000000000010000"));
    EXPECT_EQ(Pos(r, 250, 251), QByteArray("04"));
    EXPECT_EQ(Pos(r, 264, 265), QByteArray("31"));
    EXPECT_EQ(Pos(r, 332, 371), QByteArray("Sacador").leftJustified(40, ' '));
    // The 25 free digits, then the code's check digit 1 and the currency 9, which stand ahead of
    // them in the bar code.
    EXPECT_EQ(Pos(r, 374, 400), QByteArray("12340900000012345001234501") + QByteArray("9"));

    // Another bank's 47-digit typed line with a discount: zeros where the 237 pieces go.
    p.CodigoDigitado = QStringLiteral("S");
    // X, Y and Z sit where the typed line has its three block check digits. The record must skip
    // them, and a letter would show up if the cut were off by one.
    p.Codigo = QStringLiteral("3419") + QStringLiteral("11111") + QStringLiteral("X") + QStringLiteral("2222233333") + QStringLiteral("Y")
               + QStringLiteral("4444455555") + QStringLiteral("Z") + QStringLiteral("7") + QStringLiteral("9001") + QStringLiteral("0000010000");
    ASSERT_EQ(p.Codigo.size(), 47);
    // Valor stays at the face value of 100.00, which is what gets compared with the code; the
    // discount comes off afterwards, leaving 9500 cents to pay and 500 in the discount field.
    p.Desconto = 5;
    const QByteArray o = MontarRegistroBradesco(p, Pagadora(), 2);
    EXPECT_EQ(Pos(o, 96, 119), QByteArray("341") + QByteArray(21, '0'));
    EXPECT_EQ(Pos(o, 136, 150), QByteArray(15, '0'));
    EXPECT_EQ(Pos(o, 182, 189), QByteArray("20260307"));
    EXPECT_EQ(Pos(o, 191, 249), QByteArray("9001") + "0000010000" + "000000000009500" + "000000000000500" + QByteArray(15, '0'));
    EXPECT_EQ(Pos(o, 374, 400), QByteArray("1111122222333334444455555") + "79");

    // A bill whose value is zero is paid for Valor with nothing else.
    p.Codigo = p.Codigo.left(37) + QStringLiteral("0000000000");
    const QByteArray z = MontarRegistroBradesco(p, Pagadora(), 2);
    EXPECT_EQ(Pos(z, 182, 189), QByteArray(8, '0'));
    EXPECT_EQ(Pos(z, 205, 249), QByteArray("000000000010000") + QByteArray(30, '0'));
}

TEST(LeiauteBradesco, LinhasRecusadas)
{
    struct Caso {
        const char *mensagem;
        std::function<void(TPagamentoEscritural &)> mudar;
    };
    const Caso casos[] = {
        {"Número da agência para pagamento não informado", [](TPagamentoEscritural &p) { p.Agencia = QStringLiteral("  "); }},
        {"Conta para pagamento não informada", [](TPagamentoEscritural &p) { p.Conta.clear(); }},
        {"Banco para pagamento não informado", [](TPagamentoEscritural &p) { p.Banco.clear(); }},
        {"Modo de pagamento não definido", [](TPagamentoEscritural &p) { p.Modo = QStringLiteral("4"); }},
        {"Código de barras não informado", [](TPagamentoEscritural &p) { p.Modo = QStringLiteral("2"); }},
        {"Valor pago é de 99,99 e não confere com o valor do código de barras que é de 100,00",
         [](TPagamentoEscritural &p) {
             p.Modo = QStringLiteral("2");
             p.Valor = 99.99;
             p.Codigo = QStringLiteral("34191900000000100000000000000000000000000000");
         }},
        // Never the rightmost digits of an amount, nor a negative one.
        {"Valor 10000000000000.00 não cabe no campo ValorPago do arquivo", [](TPagamentoEscritural &p) { p.Valor = 1e13; p.Desconto = -1e13 + 1; }},
        {"Valor negativo não pode ser enviado", [](TPagamentoEscritural &p) { p.Valor = -1; }},
        {"Valor 12345678901 não cabe no campo Numero do arquivo", [](TPagamentoEscritural &p) { p.Numero = 12345678901.0; }},
    };
    for (const Caso &c : casos) {
        // A new valid payment for each case, so the one change made to it is what causes the
        // refusal.
        TPagamentoEscritural p = Credito();
        c.mudar(p);
        try {
            MontarRegistroBradesco(p, Pagadora(), 2);
            // Reached when nothing was thrown, which would mean the bad row had become a record.
            ADD_FAILURE() << c.mensagem;
        } catch (const EErro &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(LeiauteBradesco, RetornoLidoPelasMesmasPosicoes)
{
    QByteArray r = MontarRegistroBradesco(Credito(), Pagadora(), 2);
    // Offsets count from 0 here, so 278 is position 279. Four bytes replace four, keeping all
    // later fields in place.
    r.replace(278, 4, "BDAN");
    r[372] = '2';
    const TValoresDoRegistro v = LerCampos(r, CamposDoRetornoBradesco());
    EXPECT_EQ(v[QStringLiteral("Origem")].toString(), QStringLiteral("PG"));
    EXPECT_EQ(v[QStringLiteral("IdLcto")].toLongLong(), 77);
    EXPECT_EQ(v[QStringLiteral("Pagamento")].toDate(), QDate(2026, 3, 7));
    EXPECT_DOUBLE_EQ(v[QStringLiteral("Valor")].toDouble(), 100.0);
    // The padding is kept: ten characters, room for five two-letter codes, to be cut in pairs
    // before looking up a description.
    EXPECT_EQ(v[QStringLiteral("Ocorrencias")].toString(), QStringLiteral("BDAN      "));
    EXPECT_EQ(v[QStringLiteral("Nivel")].toString(), QStringLiteral("2"));

    const QByteArray h = MontarHeaderBradesco(Pagadora(), QDate(2026, 3, 7), QTime(9, 5, 3));
    EXPECT_EQ(LerCampos(h, CamposDoHeaderDeRetornoBradesco())[QStringLiteral("CodConta")].toString().trimmed(), QStringLiteral("12"));

    QByteArray ruim = r;
    // Month 13 and day 40 at position 166, the payment date: it must raise an error, not come back
    // as an empty date.
    ruim.replace(165, 8, "20261340");
    EXPECT_THROW(LerCampos(ruim, CamposDoRetornoBradesco()), EErro);
    // Back to the good record, so that the bad date cannot be what raises the next error.
    ruim = r;
    // Position 122 starts the digits of IdLcto; a hexadecimal prefix must not pass as a number.
    ruim.replace(121, 3, "0x1");
    EXPECT_THROW(LerCampos(ruim, CamposDoRetornoBradesco()), EErro);
    // A record cut at 300 ends before Nivel at position 373, and is refused rather than read in
    // part.
    EXPECT_THROW(LerCampos(r.left(300), CamposDoRetornoBradesco()), EErro);
}

}
