/*
 * Checks a payment booklet from its smallest part to the finished file: one 41-character piece,
 * the lines built from six pieces, the batch read from the database, and the text a report model
 * prints from it. The first tests work in memory, on instalments made by a helper, and fix
 * positions, grouping and refusals. The later ones insert rows through the fixture's two
 * connections, customers' registry data on one and accounts, receivables and instalments on the
 * other, then read them back by account and generation time. The last test runs the whole path and
 * compares the written bytes.
 */
#include "Repositorio/core/Excecoes.h"
#include "banking/cobranca/Carne.h"
#include "banking/cobranca/DigitoDoBanco.h"
#include "banking/cobranca/GeradorDeCobranca.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/report/Report.h"
#include "support/TestSupport.h"

#include <QFile>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Builds in-memory instalments for the tests that need no database. The last element pushed is
// instalment 1 of the last customer, and a caller that shortens the list by one relies on that.
std::vector<TParcelaDoCarne> Parcelas(int clientes, int porCliente, double valor = 10.29)
{
    std::vector<TParcelaDoCarne> parcelas;
    // Interleaved and in reverse due order, as a statement without order may return them.
    for (int n = porCliente; n >= 1; --n) {
        for (int c = 1; c <= clientes; ++c) {
            // The key encodes its origin, customer × 100 + instalment: customer 2, instalment 3
            // gets 203. A check can thus tell from the key alone whether a piece landed in the
            // right booklet and place.
            parcelas.push_back({QStringLiteral("0000000000%1").arg(c, 4, 10, QLatin1Char('0')), c * 100 + n,
                                QDate(2026, 1, 10).addMonths(n - 1), valor});
        }
    }
    return parcelas;
}

TEST(CarneDeCobranca, PecaPosicaoPorPosicao)
{
    const TParcelaDoCarne p{QStringLiteral("12345678901"), 42, QDate(2026, 1, 15), 10.29};
    // The identification has nine digits here and the piece takes its first six, 123456. The key
    // 42 is padded to 00042, and the two together form the eleven digits of the bank number.
    const QString peca = PecaDoCarne(1, p, QStringLiteral("123456789"));
    // 1..5 number, 6..11 due date, 12..16 blanks, 17..27 bank number, 28 its check, 29..41 cents
    // (10.29 × 100 lies below 1029 in floating point and must still give 1029).
    EXPECT_EQ(peca, QStringLiteral("00001" "150126" "     " "123456" "00042" "4" "0000000001029"));
    EXPECT_EQ(peca.size(), 41);
}

TEST(CarneDeCobranca, UmCarnePorClienteSeisParcelasPorLinha)
{
    // One line is the prefix 12 plus six pieces of 41 characters, 2 + 246 = 248, so three
    // customers with six instalments fill exactly three lines.
    const TCarne seis = MontarCarne(Parcelas(3, 6), QStringLiteral("123456"));
    EXPECT_EQ(seis.Parcelas, 6);
    ASSERT_EQ(seis.Linhas.size(), 3u);
    for (size_t i = 0; i < seis.Linhas.size(); ++i) {
        const TLinhaDoCarne &l = seis.Linhas[i];
        EXPECT_EQ(l.CNPJCPF, QStringLiteral("0000000000%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(l.Linha.size(), 248);
        EXPECT_TRUE(l.Linha.startsWith(QStringLiteral("12")));
        // Instalments numbered by due date, whatever order they came in.
        for (int n = 1; n <= 6; ++n) {
            // Skips the two-character prefix and n - 1 whole pieces: piece 3 starts at 2 + 82 =
            // 84. Offsets inside a piece count from zero, so the key, at positions 23 to 27, is
            // read with mid(22, 5).
            const QString peca = l.Linha.mid(2 + (n - 1) * 41, 41);
            EXPECT_EQ(peca.left(5).toInt(), n);
            EXPECT_EQ(peca.mid(5, 6), QDate(2026, 1, 10).addMonths(n - 1).toString(QStringLiteral("ddMMyy")));
            EXPECT_EQ(peca.mid(22, 5).toInt(), int(i + 1) * 100 + n);
            EXPECT_EQ(peca.right(13), QStringLiteral("0000000001029"));
        }
    }

    // A seventh instalment opens a second line for the same customer. Two customers give 2 × 2 = 4
    // lines, with a customer's lines next to each other and the numbering running on: the second
    // line starts at 00007, not at 00001.
    const TCarne sete = MontarCarne(Parcelas(2, 7), QStringLiteral("123456"));
    ASSERT_EQ(sete.Linhas.size(), 4u);
    EXPECT_EQ(sete.Linhas[0].Linha.size(), 2 + 6 * 41);
    EXPECT_EQ(sete.Linhas[1].Linha.size(), 2 + 41);
    EXPECT_EQ(sete.Linhas[1].CNPJCPF, sete.Linhas[0].CNPJCPF);
    EXPECT_EQ(sete.Linhas[1].Linha.mid(2, 5), QStringLiteral("00007"));

    // Fifteen is the largest count accepted, split 6 + 6 + 3. The last line stays short, 2 + 3 ×
    // 41 = 125 characters, and is not padded to 248.
    const TCarne quinze = MontarCarne(Parcelas(1, 15), QStringLiteral("123456"));
    ASSERT_EQ(quinze.Linhas.size(), 3u);
    EXPECT_EQ(quinze.Linhas[2].Linha.size(), 2 + 3 * 41);
    // An empty list is no error: it gives a booklet without lines.
    EXPECT_TRUE(MontarCarne({}, QStringLiteral("123456")).Linhas.empty());
}

// Each case breaks one rule of MontarCarne and expects the exception's whole message, so a change
// of wording fails here too. The messages about a single instalment name its key and its
// customer's document, 7 and 11 unless the case changes them.
TEST(CarneDeCobranca, RecusasAntesDeQualquerLinha)
{
    std::vector<TParcelaDoCarne> desiguais = Parcelas(2, 3);
    // Drops instalment 1 of customer 2, leaving three instalments against two.
    desiguais.pop_back();
    struct Caso {
        const char *nome;
        std::vector<TParcelaDoCarne> parcelas;
        QString identificacao, mensagem;
    };
    const TParcelaDoCarne boa{QStringLiteral("11"), 7, QDate(2026, 3, 1), 5};
    // Copies the valid instalment and applies one change to the copy, so that the changed field is
    // the only possible cause of the refusal and boa stays intact for the other cases.
    auto com = [&](auto mudar) {
        TParcelaDoCarne p = boa;
        mudar(p);
        return std::vector<TParcelaDoCarne>{p};
    };
    // The cases sit just past a limit where there is one: 16 instalments against 15, key 100000
    // against a field of five digits, an identification of five digits instead of six. 12A456 has
    // the right length and fails on its letter alone.
    const Caso casos[] = {
        {"16 parcelas", Parcelas(1, 16), QStringLiteral("123456"),
         QStringLiteral("Para geração de carne é admitido no máximo 15 parcelas")},
        {"contagens diferentes", desiguais, QStringLiteral("123456"),
         QStringLiteral("O número de documentos seleciondos (Parcelas), deverão ser iguais para todos os clientes")},
        {"chave acima de 99999", com([](TParcelaDoCarne &p) { p.Chave = 100000; }), QStringLiteral("123456"),
         QStringLiteral("Título 100000 do sacado 11: chave acima de 99999 não cabe no nosso número")},
        {"identificação curta", {boa}, QStringLiteral("12345"),
         QStringLiteral("Título 7 do sacado 11: a identificação da conta deve começar por seis dígitos")},
        {"identificação com letra", {boa}, QStringLiteral("12A456"),
         QStringLiteral("Título 7 do sacado 11: a identificação da conta deve começar por seis dígitos")},
        {"valor negativo", com([](TParcelaDoCarne &p) { p.Valor = -1; }), QStringLiteral("123456"),
         QStringLiteral("Título 7 do sacado 11: valor fora do campo de 13 dígitos")},
        {"sem vencimento", com([](TParcelaDoCarne &p) { p.Vencimento = {}; }), QStringLiteral("123456"),
         QStringLiteral("Título 7 do sacado 11: vencimento inválido")},
    };
    for (const Caso &c : casos) {
        try {
            MontarCarne(c.parcelas, c.identificacao);
            // Reached only when nothing was thrown. An exception of a type other than EErro is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << c.nome;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem) << c.nome;
        }
    }
}

TEST(CarneDeCobranca, SequencialDoTrailler)
{
    // The result is the record count plus two, right-aligned with blanks in six characters: 998
    // gives 1000 behind two blanks. 999997 is the largest count whose result, 999999, still fits
    // the width.
    const std::pair<qint64, const char *> casos[] = {{0, "     2"}, {1, "     3"}, {998, "  1000"}, {999997, "999999"}};
    for (const auto &[registros, texto] : casos)
        EXPECT_EQ(SequencialDoTrailler(registros), QString::fromLatin1(texto)) << registros;
}

// Gives the database tests their own suite name over the connected module. The tests check
// ModuloDados with ASSERT before using it, since a null pointer would otherwise bring down the
// whole run instead of failing one test.
class LoteDoCarne : public ModuloConectado {};

// The batch is read on the generation's own connection: 3 customers × 6 instalments of account 5
// at one generation value, beside rows of another account and of another batch that stay out.
TEST_F(LoteDoCarne, LoteDaContaViraTresLinhasDe248)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &e = ModuloDados->Empresa;
    const QDateTime lote(QDate(2026, 2, 3), QTime(14, 5, 6));
    // One second apart is enough to make another batch: the generation time is compared down to
    // the second, so two runs within the same minute must not mix.
    const QDateTime outroLote = lote.addSecs(1);
    db::Params nada;
    for (int c = 1; c <= 3; ++c) {
        // Every %1 in the text is replaced by the same number, so customer 2 gets the document
        // 11222333000182. Registry rows go through Geral, while the receivables below go through
        // Empresa.
        ModuloDados->Geral.execute(
            QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (%1, 'Cliente %1', '1122233300018%1')").arg(c), nada);
        e.execute(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, VALOR) values (%1, %1, 61.74)").arg(c), nada);
        // Instalments 1 to 6 belong to the batch under test. Number 7 keeps account 5 but has the
        // other time, and number 8 keeps the time but goes to account 6, so a filter that ignored
        // either condition would return 21 rows instead of 18.
        for (int n = 1; n <= 8; ++n) {
            db::Params p;
            p.add(db::Param(QStringLiteral("G"))).setValue(n == 7 ? outroLote : lote);
            p.add(db::Param(QStringLiteral("C"))).setValue(n == 8 ? 6 : 5);
            p.add(db::Param(QStringLiteral("V"))).setValue(QDate(2026, 3, 10).addMonths(n - 1));
            e.execute(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO, CTRLBOLPRG, \"Conta Para Cobrança\") "
                                     "values (%1, :V, 10.29, 'P', :G, :C)")
                          .arg(c),
                      p);
        }
    }
    // The reading and the building are separate steps: the rows come from the database, while the
    // identification is passed in by the test, which inserts no account row.
    const std::vector<TParcelaDoCarne> parcelas = ParcelasDoLote(e, 5, lote);
    ASSERT_EQ(parcelas.size(), 18u);
    const TCarne carne = MontarCarne(parcelas, QStringLiteral("987654"));
    EXPECT_EQ(carne.Parcelas, 6);
    ASSERT_EQ(carne.Linhas.size(), 3u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(carne.Linhas[c].CNPJCPF, QStringLiteral("1122233300018%1").arg(c + 1));
        EXPECT_EQ(carne.Linhas[c].Linha.size(), 248);
        // The first piece follows the prefix 12, and its due date follows the five-digit number:
        // 10 March 2026 is written 100326.
        EXPECT_EQ(carne.Linhas[c].Linha.mid(2 + 5, 6), QStringLiteral("100326"));
        EXPECT_EQ(carne.Linhas[c].Linha.mid(2 + 28, 13), QStringLiteral("0000000001029"));
    }
    const TTotaisDoLote totais = TotaisDoLote(e, 5, lote);
    EXPECT_EQ(totais.Registros, 18);
    // 18 × 10.29 = 185.22, compared with a tolerance because a sum of doubles need not hit the
    // exact decimal.
    EXPECT_NEAR(totais.Valor, 18 * 10.29, 1e-9);
    EXPECT_EQ(SequencialDoTrailler(totais.Registros), QStringLiteral("    20"));
    // The rows left out above are found under their own keys, three for each, which shows that
    // they exist and were filtered. Account 7 has none and yields a zero count, not an error.
    EXPECT_EQ(TotaisDoLote(e, 5, outroLote).Registros, 3);
    EXPECT_EQ(TotaisDoLote(e, 6, lote).Registros, 3);
    EXPECT_EQ(TotaisDoLote(e, 7, lote).Registros, 0);
}

// The detail of the account model: the address whole from one side, the account's codes and
// settings, the branch of the row's own place.
TEST_F(LoteDoCarne, RegistroDaContaComOsNomesDosModelos)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &e = ModuloDados->Empresa;
    db::Params nada;
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP) "
                                              "values (1, 'Com cobrança', '111', 'Rua Cadastro', '10', 'Centro', 'Campinas', 'SP', '13000000'), "
                                              "(2, 'Sem cobrança', '222', 'Rua Dois', '20', 'Vila', 'Santos', 'SP', '11000000')"),
                               nada);
    // The billing street decides which side the address comes from. Customer 1 has one, so the
    // whole address is the billing one. Customer 2 has none, so the billing city and state, Outra
    // and RJ, must be ignored in favour of Santos and SP.
    e.execute(QStringLiteral("insert into CLIENTE (CLIENTE, ENDCOB, CIDADECOB, ESTADOCOB) values (1, 'Rua Cobrança', 'Jundiaí', 'SP'), (2, NULL, 'Outra', 'RJ')"),
              nada);
    e.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('F1', 'Matriz', '000123')"), nada);
    e.execute(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('L1', 'F1')"), nada);
    e.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, NUMAGENCIA, CONTA, CodigoCarteira, NumeroCarteira, CodigoRemessa, "
                             "EspecieTitulo, Identificacao) values (5, 'Banco', '1234', '56789', '1', '109', '01', 'DM', '987654')"),
              nada);
    const QDateTime lote(QDate(2026, 2, 3), QTime(9, 0));
    for (int c = 1; c <= 2; ++c) {
        // The quotes are part of the second argument, so customer 2 gets a real SQL NULL as place
        // and not the text NULL. Without a place there is no branch, yet the row must still come
        // out.
        e.execute(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, LOCAL, NUMDOC, VALOR) values (%1, %1, %2, %1, 10)")
                      .arg(c)
                      .arg(c == 1 ? QStringLiteral("'L1'") : QStringLiteral("NULL")),
                  nada);
        db::Params p;
        p.add(db::Param(QStringLiteral("G"))).setValue(lote);
        e.execute(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO, CTRLBOLPRG, \"Conta Para Cobrança\") "
                                 "values (%1, '2026-03-01', 10, 'P', :G, 5)")
                      .arg(c),
                  p);
    }
    db::Dataset r;
    AbrirRegistroDaConta(r, e, 5, lote);
    // One entry holds the values expected in the first and in the second row. A null QVariant
    // demands a null field, which is stricter than an empty text.
    struct Caso {
        const char *campo;
        QVariant primeiro, segundo;
    };
    const Caso casos[] = {
        {"Nome do sacado", QStringLiteral("Com cobrança"), QStringLiteral("Sem cobrança")},
        {"CNPJ ou CPF do sacado", QStringLiteral("111"), QStringLiteral("222")},
        {"Endereço do sacado", QStringLiteral("Rua Cobrança"), QStringLiteral("Rua Dois")},
        {"Número do sacado", QVariant(), QStringLiteral("20")},  // billing street filled: its empty number too
        {"Bairro do sacado", QVariant(), QStringLiteral("Vila")},
        {"Cidade do sacado", QStringLiteral("Jundiaí"), QStringLiteral("Santos")},
        {"Estado do sacado", QStringLiteral("SP"), QStringLiteral("SP")},
        {"Agência", QStringLiteral("1234"), QStringLiteral("1234")},
        {"Conta corrente", QStringLiteral("56789"), QStringLiteral("56789")},
        {"NumeroCarteira", QStringLiteral("109"), QStringLiteral("109")},
        {"Identificação", QStringLiteral("987654"), QStringLiteral("987654")},
        {"Descrição da filial", QStringLiteral("Matriz"), QVariant()},
        {"Estabelecimento da filial", QStringLiteral("000123"), QVariant()},
        {"Conta Para Cobrança", 5, 5},
    };
    r.first();
    ASSERT_FALSE(r.eof());
    // Walks the two expected columns through a pointer to member, in step with the dataset:
    // primeiro is checked on customer 1's row, then r.next() moves on and segundo is checked on
    // customer 2's. The test therefore also fixes the order of the rows.
    for (const QVariant Caso::*qual : {&Caso::primeiro, &Caso::segundo}) {
        ASSERT_FALSE(r.eof());
        for (const Caso &c : casos) {
            const QVariant v = r.fieldByName(QString::fromUtf8(c.campo)).value();
            const QVariant &esperado = c.*qual;
            if (esperado.isNull())
                EXPECT_TRUE(v.isNull()) << c.campo << " " << v.toString().toStdString();
            else
                EXPECT_EQ(v.toString(), esperado.toString()) << c.campo;
        }
        r.next();
    }
    EXPECT_TRUE(r.eof());
}

// The header depends on the account alone: no instalment is inserted here, and a row is still
// expected. Account 6 has neither branch nor sequence, and both must come out null without losing
// the row.
TEST_F(LoteDoCarne, HeaderDaConta)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &e = ModuloDados->Empresa;
    db::Params nada;
    e.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('F2', 'Filial Dois', '000456')"), nada);
    e.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, NUMAGENCIA, CONTA, SeqGeracao, FILIAL) "
                             "values (5, 'Banco', '1234', '56789', 8, 'F2'), (6, 'Sem filial', '9', '1', NULL, NULL)"),
              nada);
    const QDateTime lote(QDate(2026, 2, 3), QTime(9, 15, 30));
    // Both tuples need the same type to form one list, hence the explicit QVariant around every
    // value, the empty ones included.
    for (const auto &[conta, filial, sequencia] : {std::tuple{5, QVariant(QStringLiteral("Filial Dois")), QVariant(8)},
                                                   std::tuple{6, QVariant(), QVariant()}}) {
        db::Dataset h;
        AbrirHeaderDaConta(h, e, conta, lote);
        h.first();
        ASSERT_FALSE(h.eof()) << conta;
        EXPECT_EQ(h.fieldByName(QString::fromUtf8("Descrição da filial")).value(), filial) << conta;
        // Nullness is checked apart from the value, because toInt() turns a null into 0 and would
        // hide the difference.
        EXPECT_EQ(h.fieldByName(QString::fromUtf8("Sequencial de geração")).value().isNull(), sequencia.isNull()) << conta;
        if (!sequencia.isNull())
            EXPECT_EQ(h.fieldByName(QString::fromUtf8("Sequencial de geração")).value().toInt(), 8);
        EXPECT_EQ(h.fieldByName(QString::fromUtf8("Data da gravação")).value().toDateTime(), lote) << conta;
    }
}

// The booklet file of a batch as its model lays it out: the header with the count of every
// booklet, one customer band with the customer's lines under it, the trailer; 3 customers × 6
// instalments give three lines of 248 characters, each piece's value 10.29 as 0000000001029.
TEST_F(LoteDoCarne, ArquivoDoCarnePeloModelo)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &e = ModuloDados->Empresa;
    const QDateTime lote(QDate(2026, 2, 3), QTime(14, 5, 6));
    db::Params nada;
    e.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, Identificacao) values (5, 'Banco Cinco', '987654')"), nada);
    for (int c = 1; c <= 3; ++c) {
        ModuloDados->Geral.execute(
            QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (%1, 'Cliente %1', '1122233300018%1')").arg(c), nada);
        e.execute(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, VALOR) values (%1, %1, 61.74)").arg(c), nada);
        for (int n = 1; n <= 6; ++n) {
            db::Params p;
            p.add(db::Param(QStringLiteral("G"))).setValue(lote);
            p.add(db::Param(QStringLiteral("V"))).setValue(QDate(2026, 3, 10).addMonths(n - 1));
            e.execute(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO, CTRLBOLPRG, \"Conta Para Cobrança\") "
                                     "values (%1, :V, 10.29, 'P', :G, 5)").arg(c),
                      p);
        }
    }
    report::Report r;
    report::Page &pagina = r.addPage();
    pagina.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    constexpr double kCh = 15.24;
    // Adds a band one text line high, with a single memo as wide as the band. The return type is
    // spelled out as a reference because a deduced one would be a plain Band, and the setDataset()
    // chained below has to reach the band the page holds.
    auto banda = [&](report::BandType t, const QString &nome, double topo, const QString &texto) -> report::Band & {
        report::Band &b = pagina.addBand(t, nome, QRectF(0, topo, 756, kCh));
        b.addMemo(QStringLiteral("m") + nome, QRectF(0, 0, 756, kCh), texto).setFont(mono);
        return b;
    };
    banda(report::BandType::ReportTitle, QStringLiteral("Cabecalho"), 0, QStringLiteral("01[PADLEFT(STR([Header.\"PARCELAS\"]), 2, '0')]"));
    // The total goes out in cents: 61.74 × 100, rounded and padded to six digits, is 006174. Bands
    // name their dataset with the prefix frp, while the expressions use the name without it.
    banda(report::BandType::MasterData, QStringLiteral("Cliente"), kCh,
          QStringLiteral("10[Registro10.\"CNPJCPF\"][PADLEFT(STR(ROUND([Registro10.\"Total das Parcelas\"] * 100)), 6, '0')]"))
        .setDataset(QStringLiteral("frpRegistro10"));
    banda(report::BandType::DetailData, QStringLiteral("Linhas"), 2 * kCh, QStringLiteral("[Registro12.\"LINHA\"]"))
        .setDataset(QStringLiteral("frpRegistro12"));
    banda(report::BandType::ReportSummary, QStringLiteral("Rodape"), 3 * kCh, QStringLiteral("9[Trailler.\"Sequencial\"]"));

    testsupport::PastaTemporaria pasta;
    const QString arquivo = pasta.caminho(QStringLiteral("CARNE.REM"));
    EscreverCarneDeCobranca(e, 5, lote, ModeloDoRelatorio(r), arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains('\f'));
    // Splitting after a final line break leaves one empty element at the end. Removing it proves
    // that the last line is terminated too, and leaves only real lines to count.
    QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.takeLast(), QByteArray()) << "every line ends with CR LF";
    // One header, three customers with two lines each, and one trailer: 1 + 3 × 2 + 1 = 8.
    ASSERT_EQ(linhas.size(), 8) << bytes.toStdString();
    for (QByteArray &l : linhas) {
        ASSERT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    EXPECT_EQ(linhas[0], "0106");
    for (int c = 0; c < 3; ++c) {
        // Customer lines and booklet lines alternate after the header, so customer c is at 1 + 2c
        // and the booklet line at 2 + 2c. This fails if the detail band is printed for all
        // customers together.
        EXPECT_EQ(linhas[1 + 2 * c], (QStringLiteral("101122233300018") + QString::number(c + 1) + QStringLiteral("006174")).toLatin1());
        const QByteArray &linha = linhas[2 + 2 * c];
        EXPECT_EQ(linha.size(), 248);
        EXPECT_TRUE(linha.startsWith("1200001100326"));
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(linha.mid(2 + 41 * n + 28, 13), "0000000001029") << "piece " << n;
    }
    // Eighteen instalments plus two, in six characters, behind the literal 9.
    EXPECT_EQ(linhas[7], "9    20");

    // a booklet model may print the receivables themselves, each with its bank number's digit
    {
        report::Report d;
        report::Page &pg = d.addPage();
        pg.setMargins(QMarginsF(0, 0, 0, 0));
        report::Band &b = pg.addBand(report::BandType::MasterData, QStringLiteral("Parcelas"), QRectF(0, 0, 756, kCh));
        b.addMemo(QStringLiteral("mParcelas"), QRectF(0, 0, 756, kCh), QStringLiteral("[Registro.\"Chave\"];[DigitoNossoNumero.\"Digito\"]"))
            .setFont(mono);
        b.setDataset(QStringLiteral("frpRegistro"));
        const QString comDigito = pasta.caminho(QStringLiteral("DIGITOS.REM"));
        // Writes the same batch a second time, now with a model that has one band over the
        // instalments. All 18 must be there again, so writing a file must not take them out of the
        // batch.
        EscreverCarneDeCobranca(e, 5, lote, ModeloDoRelatorio(d), comDigito);
        QFile g(comDigito);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        // Trimming the whole text first drops the final line break, so the split gives exactly one
        // element per instalment. The carriage return left on the other lines goes with the trim
        // of each line.
        const QList<QByteArray> parcelas = g.readAll().trimmed().split('\n');
        ASSERT_EQ(parcelas.size(), 18);
        for (const QByteArray &l : parcelas) {
            const QList<QByteArray> partes = l.trimmed().split(';');
            ASSERT_EQ(partes.size(), 2) << l.toStdString();
            EXPECT_FALSE(partes[0].isEmpty() || partes[1].isEmpty()) << l.toStdString();
            // The digit is recomputed from the key printed on the same line, so a digit that
            // stayed at the value of another row would show up here.
            EXPECT_EQ(QString::fromLatin1(partes[1]), CalcularDigitoNossoNumero(QString::fromLatin1(partes[0]))) << l.toStdString();
        }
    }

    // a customer with a different count refuses the whole file, which is never written
    db::Params p;
    p.add(db::Param(QStringLiteral("G"))).setValue(lote);
    // Gives customer 1 a seventh instalment. Seven is below the limit of 15, so the refusal can
    // only come from the counts of 7, 6 and 6.
    e.execute(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO, CTRLBOLPRG, \"Conta Para Cobrança\") "
                             "values (1, '2026-10-10', 10.29, 'P', :G, 5)"),
              p);
    const QString outro = pasta.caminho(QStringLiteral("OUTRO.REM"));
    try {
        EscreverCarneDeCobranca(e, 5, lote, ModeloDoRelatorio(r), outro);
        ADD_FAILURE() << "a booklet of 7 beside booklets of 6";
    } catch (const std::exception &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), QStringLiteral("O número de documentos seleciondos (Parcelas), deverão ser iguais para todos os clientes"));
    }
    // The refusal has to come before the file is created, or an empty or partial file would remain
    // in the folder.
    EXPECT_FALSE(QFile::exists(outro));
}

}
