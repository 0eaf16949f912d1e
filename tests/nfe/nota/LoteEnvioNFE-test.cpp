// The note's record as tables: its statuses and their texts, the contingency marks, the steps
// that move it, the files of each step and the desk's enabling rule for every status.
#include "nfe/nota/LoteEnvioNFE.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace nfe;

TEST(RegistroDaNota, SituacoesETextos)
{
    // The codes jump from 7 to 9. The table lists what the module should hold, in no order the
    // test depends on, since each text is looked up by its code.
    const std::pair<const char *, const char *> esperado[] = {
        {"0", "Não Gerado"}, {"1", "Gerado"},     {"2", "Assinado"},  {"3", "Validado"}, {"4", "Em processamento"},
        {"5", "Autorizado"}, {"6", "Cancelado"}, {"7", "Denegado"}, {"9", "Erro no processamento"},
    };
    // The loop below visits only the codes listed here, so a status added to the module alone
    // would go unseen without this count.
    ASSERT_EQ(SituacoesDaNota().size(), std::size(esperado));
    for (const auto &[valor, texto] : esperado)
        EXPECT_EQ(TextoDaSituacao(QString::fromLatin1(valor)), QString::fromUtf8(texto)) << valor;
    // A null code and an unknown one part ways: null reads like "0", while "8" gives an empty text
    // and not the default.
    EXPECT_EQ(TextoDaSituacao(QString()), QString::fromUtf8("Não Gerado")) << "no record";
    EXPECT_TRUE(TextoDaSituacao(QStringLiteral("8")).isEmpty()) << "there is no 8";
    // the guards read a text that is not a number as 0
    for (const auto &[v, n] : {std::pair{QVariant(QStringLiteral("9")), 9}, {QVariant(QStringLiteral(" 4")), 4}, {QVariant(QStringLiteral("x")), 0},
                               {QVariant(), 0}, {QVariant(QString()), 0}})
        EXPECT_EQ(StatusComoInteiro(v), n) << v.toString().toStdString();
}

TEST(RegistroDaNota, MarcasDeContingencia)
{
    // Emission type to the mark kept on the note. Type "2" is the only one whose mark differs from
    // its own digit among the contingency types, becoming "S"; "4" and the empty type fall back to
    // "N", like "1".
    const std::pair<const char *, const char *> tipos[] = {{"1", "N"}, {"2", "S"}, {"3", "3"}, {"5", "5"}, {"6", "6"},
                                                           {"7", "7"}, {"9", "9"}, {"4", "N"}, {"", "N"}};
    EXPECT_EQ(MarcasDeContingencia().size(), 7u);
    for (const auto &[tipo, marca] : tipos)
        EXPECT_EQ(MarcaDoTipoDeEmissao(QString::fromLatin1(tipo)), QString::fromLatin1(marca)) << tipo;
    // The way back from a stored mark to the listed one: "S" returns to "2", so type 2 survives
    // the round trip 2, S, 2. A null mark lists as "N", and a digit such as "5" stays as it is.
    EXPECT_EQ(MarcaListada(QVariant(QStringLiteral("S"))), QStringLiteral("2"));
    EXPECT_EQ(MarcaListada(QVariant()), QStringLiteral("N"));
    EXPECT_EQ(MarcaListada(QVariant(QStringLiteral("5"))), QStringLiteral("5"));
    // any mark other than "N" is a contingency generation
    for (const auto &[marca, contingencia] : {std::pair{"N", false}, {"", false}, {"2", true}, {"3", true}, {"9", true}})
        EXPECT_EQ(GeradaEmContingencia(QString::fromLatin1(marca)), contingencia) << marca;
}

TEST(RegistroDaNota, Transicoes)
{
    // Each row is a step, the statuses it may start from and those it may leave. The origins carry
    // quotes and commas inside the text, the destinations only commas, and both are compared
    // literally, so spacing and order count.
    const std::tuple<PassoDaNota, const char *, const char *> esperado[] = {
        {PassoDaNota::Geracao, "'0','1','2','3','9'", "1"},
        {PassoDaNota::GeracaoEmContingencia, "'0','1','2','3','9'", "1"},
        {PassoDaNota::Assinatura, "'1'", "2"},
        {PassoDaNota::Validacao, "'2','3'", "3"},
        {PassoDaNota::Envio, "'1','3'", "5,7,9"},
        {PassoDaNota::BuscaDoResultado, "'0','1','2','3','4','5'", "4,5,7,9"},
        {PassoDaNota::Consulta, "'4','5','6','7'", "5"},
        {PassoDaNota::Cancelamento, "'5'", "6"},
        {PassoDaNota::CartaDeCorrecao, "'5'", "5"},
    };
    // Stops here on a different count, because the loop indexes TransicoesDaNota() with positions
    // of this table.
    ASSERT_EQ(TransicoesDaNota().size(), std::size(esperado));
    for (size_t i = 0; i < std::size(esperado); ++i) {
        const auto &[passo, de, para] = esperado[i];
        // The origin is looked up by step but the destination by position, so the module's table
        // must keep its steps in the order written above.
        EXPECT_EQ(StatusDeOrigem(passo), QString::fromLatin1(de)) << i;
        EXPECT_STREQ(TransicoesDaNota()[i].Para, para) << i;
    }
}

TEST(RegistroDaNota, ArquivosDeCadaPasso)
{
    // Geracao names its file by the first 43 digits of the key, the others by all 44. The two keys
    // differ only in that last digit, so using the wrong length shows in the name.
    const QString chave43 = QStringLiteral("3526011234567800019955001000000120100000012");
    const QString chave44 = chave43 + u'3';
    const QString s = QString(QDir::separator());
    // Step, whether it is an NFC-e, the branch column holding the folder, whether the 43-digit key
    // is used, and the suffix. ProcNFeRefeito keeps "-procNFe.xml" for both models and changes
    // only the folder, unlike Autorizacao.
    const std::tuple<ArquivoDaNota, bool, const char *, bool, const char *> esperado[] = {
        {ArquivoDaNota::Geracao, false, "DiretórioNãoAssinadas20", true, "-nfe.xml"},
        {ArquivoDaNota::Geracao, true, "DiretórioNãoAssinadosNFCe", true, "-nfce.xml"},
        {ArquivoDaNota::Assinatura, false, "DiretórioAssinadas20", false, "-env-lot.xml"},
        {ArquivoDaNota::Assinatura, true, "DiretórioAssinadosNFCe", false, "-env-nfc-lot.xml"},
        {ArquivoDaNota::Autorizacao, false, "DiretórioAutorizadas20", false, "-procNFe.xml"},
        {ArquivoDaNota::Autorizacao, true, "DiretórioAutorizadosNFCe", false, "-procNFCe.xml"},
        {ArquivoDaNota::ProcNFeRefeito, false, "DiretórioAutorizadas20", false, "-procNFe.xml"},
        {ArquivoDaNota::ProcNFeRefeito, true, "DiretórioAutorizadosNFCe", false, "-procNFe.xml"},
        {ArquivoDaNota::Cancelamento, false, "DiretórioAutorizadas20", false, "-procCancNFe.xml"},
        {ArquivoDaNota::Cancelamento, true, "DiretórioAutorizadosNFCe", false, "-procCancNFCe.xml"},
        {ArquivoDaNota::CartaDeCorrecao, false, "DiretórioAutorizadas20", false, "-procEventoNFe.xml"},
        {ArquivoDaNota::CartaDeCorrecao, true, "DiretórioAutorizadosNFCe", false, "-procEventoNFCe.xml"},
    };
    ASSERT_EQ(RegrasDeArquivo().size(), std::size(esperado));
    for (const auto &[arquivo, nfce, coluna, chave43Usada, sufixo] : esperado) {
        const RegraDeArquivo &r = RegraDoArquivo(arquivo, nfce);
        EXPECT_STREQ(r.ColunaDaFilial, coluna);
        EXPECT_EQ(r.Chave43, chave43Usada) << coluna;
        const QString chave = chave43Usada ? chave43 : chave44;
        // Only the correction letter puts its sequence in the name. With sequence 2 it becomes
        // "/notas/CCe#2_", the key and "-procEventoNFe.xml"; the other steps receive the same 2
        // and must ignore it.
        const QString prefixo = arquivo == ArquivoDaNota::CartaDeCorrecao ? QStringLiteral("CCe#2_") : QString();
        // The key goes in with a space on each side and must come out trimmed, or the spaces would
        // end up in the file name.
        EXPECT_EQ(NomeDoArquivo(arquivo, nfce, QStringLiteral("/notas"), u' ' + chave + u' ', 2),
                  QStringLiteral("/notas") + s + prefixo + chave + QString::fromLatin1(sufixo));
    }
    // a folder that ends with its separator gets none more
    EXPECT_EQ(NomeDoArquivo(ArquivoDaNota::Geracao, true, QStringLiteral("/notas/"), chave43), QStringLiteral("/notas/") + chave43 + QStringLiteral("-nfce.xml"));
    // The batch number is the record number padded with zeros to 15 digits: 7 gets fourteen zeros,
    // 1234 gets eleven.
    EXPECT_EQ(LoteDoRegistro(7), QStringLiteral("000000000000007"));
    EXPECT_EQ(LoteDoRegistro(1234), QStringLiteral("000000000001234"));
}

// Every status over a numbered row of an NF-e generated normally, then the cases that change
// one control: the marks, the correction letters, an unnumbered row, the NFC-e and a row
// without document. Each text holds one digit per control of ControlesDaRegra().
TEST(RegistroDaNota, RegraDeHabilitacao)
{
    // The order is part of the contract: digit 0 of every expected text is cbxRegistro and digit
    // 16 is lblImprimirCCe. A control inserted in the middle shifts all the texts, so nothing
    // further runs if this list differs.
    ASSERT_EQ(ControlesDaRegra(),
              (QStringList{"cbxRegistro", "btnGerar", "btnContigencia", "btnEnviar", "btnBuscaResultado", "btnConsultarNFe", "btnDanfe",
                           "btnGerarCCe", "btnCancelar", "btnAssinar", "btnValidar", "lblConferirDANFE", "lblConferirDANFENFCe", "lblEmailXML",
                           "lblMontarProcNFe", "lblAjusteDuplicidade", "lblImprimirCCe"}));
    // A numdoc of 0 is the unnumbered row and a numint of 0 the row without document; cce counts
    // correction letters. Reading one text: status 5 gives "00000111100001100", with ones at 5 to
    // 8 (btnConsultarNFe, btnDanfe, btnGerarCCe, btnCancelar) and at 13 and 14 (lblEmailXML,
    // lblMontarProcNFe). Two correction letters add only digit 16.
    struct Caso {
        const char *status, *marca;
        qint64 numdoc, numint;
        int cce;
        bool numerar, nfce;
        const char *esperado;
    } casos[] = {
        {"0", "N", 10, 5, 0, false, false, "01100000000100000"},
        {"1", "N", 10, 5, 0, false, false, "01110000010100000"},
        {"2", "N", 10, 5, 0, false, false, "01100000001100000"},
        {"3", "N", 10, 5, 0, false, false, "01110000001100000"},
        {"4", "N", 10, 5, 0, false, false, "00001100000000000"},
        {"5", "N", 10, 5, 0, false, false, "00000111100001100"},
        {"6", "N", 10, 5, 0, false, false, "00000100000000000"},
        {"7", "N", 10, 5, 0, false, false, "00000100000000000"},
        {"9", "N", 10, 5, 0, false, false, "01100000000100000"},
        {"x", "N", 10, 5, 0, false, false, "01100000000100000"},
        // generated in contingency "5": only the contingency command generates again; the
        // DANFE prints at status 1, not at 2
        {"1", "5", 10, 5, 0, false, false, "00110010010100000"},
        {"2", "5", 10, 5, 0, false, false, "00100000001100000"},
        {"1", "2", 10, 5, 0, false, false, "00110010010100000"},
        {"0", "9", 10, 5, 0, false, false, "00100010000100000"},
        {"3", "N", 10, 5, 2, false, false, "01110000001100001"},
        {"5", "N", 10, 5, 2, false, false, "00000111100001101"},
        {"0", "N", 0, 5, 0, false, false, "10000000000100000"},
        {"0", "N", 0, 5, 0, true, false, "11100000000100000"},
        {"0", "N", 10, 5, 0, false, true, "01100000000010000"},
        {"0", "N", 10, 0, 0, false, false, "01100000000000000"},
    };
    for (const Caso &c : casos) {
        LinhaDoBalcao linha{QVariant(QString::fromLatin1(c.status)), QString::fromLatin1(c.marca), c.numdoc, c.numint, c.cce};
        // Numbering and the NFC-e flag come beside the row, not in it. On the unnumbered row,
        // numerar turns on btnGerar and btnContigencia; on an NFC-e the one at digit 11 moves to
        // 12.
        const EstadoDosControles e = RegraDeHabilitacao(linha, c.numerar, c.nfce);
        QString texto;
        for (bool h : e.Habilitado)
            texto += h ? u'1' : u'0';
        // Comparing the whole text also catches a missing or extra control, because its length
        // would no longer be 17.
        EXPECT_EQ(texto, QString::fromLatin1(c.esperado)) << "status " << c.status << " marca " << c.marca << " numdoc " << c.numdoc;
    }
    // The cases above check by position; this one looks a control up by name, tying btnCancelar to
    // its enabled state at status 5.
    EXPECT_TRUE(RegraDeHabilitacao({QVariant(QStringLiteral("5")), QStringLiteral("N"), 1, 1, 0}, false, false).Valor(QStringLiteral("btnCancelar")));
}

} // namespace
