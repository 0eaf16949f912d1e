// The checks before a note is built, each with its exact message, over the document row and the
// items as the builder reads them; the state registration judged by the real check.
#include "Repositorio/core/Excecoes.h"
#include "nfe/geracao/ValidacaoDaNota.h"

#include <gtest/gtest.h>

namespace {

using nfe::Registro;

// Builds a row from literal pairs. Column names are read as Latin-1 and values as UTF-8, so
// accents survive in values only. Nothing is filled in by default: a column left out of the list
// is never defined on the row.
Registro Linha(std::initializer_list<std::pair<const char *, const char *>> colunas)
{
    Registro r;
    for (const auto &[c, v] : colunas)
        r.Definir(QString::fromLatin1(c), QString::fromUtf8(v));
    return r;
}

// Turns the outcome of ValidarDados into one string that a table can compare: empty when the call
// returns, the exception's message when it refuses. Only EErro is caught, so an exception of
// another type leaves the helper and fails the running test.
QString Mensagem(const nfe::ContextoDaValidacao &contexto, const Registro &movimento, const std::vector<Registro> &itens)
{
    try {
        nfe::ValidarDados(contexto, movimento, itens);
        return {};
    } catch (const EErro &e) {
        return e.Mensagem();
    }
}

TEST(ValidacaoDaNota, CadaFaltaComSuaMensagem)
{
    // Starts from a row that passes every check and lays the case's changes over it, so a case
    // names only what differs. The changes go into the map before the Registro is filled, so a
    // repeated column replaces its default: {{"CRT", "1"}} turns the "3" into "1" and leaves the
    // other columns alone.
    const auto movimento = [](std::initializer_list<std::pair<const char *, const char *>> mudancas) {
        std::map<std::string, std::string> m{{"CNPJdest", "12345678000195"}, {"CPFdest", ""},   {"UFdest", "SP"}, {"indIEDest", "1"},
                                             {"IEdest", "110.042.490.114"}, {"eProdutorRural", "N"}, {"CRT", "3"}};
        for (const auto &[c, v] : mudancas)
            m[c] = v;
        Registro r;
        for (const auto &[c, v] : m)
            r.Definir(QString::fromStdString(c), QString::fromUtf8(v.c_str()));
        return r;
    };
    // Does for items what movimento does for the document row. The default CSOSN is empty and
    // still passes, because the default CRT is "3"; the same item is refused once the row says CRT
    // "1".
    const auto item = [](const char *produto, std::initializer_list<std::pair<const char *, const char *>> mudancas) {
        std::map<std::string, std::string> m{{"cProd", produto}, {"CSOSN", ""}, {"EnquadramentoIPI", "999"}, {"NCM", "84713012"},
                                             {"CSTPIS", "01"},   {"CSTCOFINS", "01"}};
        for (const auto &[c, v] : mudancas)
            m[c] = v;
        Registro r;
        for (const auto &[c, v] : m)
            r.Definir(QString::fromStdString(c), QString::fromUtf8(v.c_str()));
        return r;
    };
    const QString semDocumento = QString::fromUtf8("O cadastro do destinatário não possui CNPJ ou CPF informado. Favor corrigir em Cadastro / Pessoa / "
                                                   "Edição, e retornar para gerar a NFe.");
    // The state in the text comes from the row's UFdest, so this wording holds only for cases that
    // keep the default SP.
    const QString inscricaoInvalida = QString::fromUtf8("Destinatário está assinalado como contribuinte do ICMS, porém a inscrição Estadual é "
                                                        "inválida para SP. Favor corrigir em Cadastro / Pessoa / Edição, e retornar para gerar a NFe.");
    const QString parametros = QString::fromUtf8("Destinatário está assinalado como contribuinte do ICMS, porém os parâmetros de verificação da "
                                                 "inscrição estadual inválidos. Favor entrar em contato com o suporte.");
    // The 01 is the branch code handed over in the context. The two spaces before 001 are one from
    // the sentence and one from the product code itself, which the cases pass as " 001" and the
    // message shows untrimmed.
    const QString csosn = QString::fromUtf8("A filial 01 é optante pelo Simples Nacional, porém o produto  001 está sem o CSOSN informado. \r\n\r\n"
                                            "Preencha o CSOSN para este produto em Tabela / Produto / Edição. \r\n\r\nPreencha também o CSOSN para "
                                            "esse produto na edição da nota, no gride de produtos no campo Dados Tributários. \r\n\r\nDepois volte a "
                                            "gerar a NFe.");
    // The comparison is exact, so the blank at the end of this text counts, as it does in the NCM
    // one.
    const QString enquadramento = QString::fromUtf8("O campo Código do enquadramento do produto  001 não está preenchido. Favor ir em Tabela / "
                                                    "Produto / Edição na guia Tributos e preencher o campo 'Enquadramento legal' deste produto. "
                                                    "Depois volte a gerar a NFe. ");
    const QString ncm = QString::fromUtf8("O campo NCM do produto  001 não está preenchido. Favor ir em Tabela / Produto / Edição na guia Tributos "
                                          "e preencher o campo 'Classificação fiscal (NCM)' deste produto. Depois volte a gerar a NFe. ");
    const QString pis = QString::fromUtf8("O CST do PIS do produto  001 não foi informado. \r\n\r\nPreencha o CST do PIS para este produto em "
                                          "Tabela / Produto / Edição na guia PIS/COFINS. \r\n\r\nPreencha também o CST do PIS para esse produto na "
                                          "edição da nota, no gride de produtos no campo Dados Tributários. \r\n\r\nDepois volte a gerar a NFe.");
    const QString cofins = QString::fromUtf8("O CST da COFINS do produto  001 não foi informado. \r\n\r\nPreencha o CST da COFINS para este produto "
                                             "em Tabela / Produto / Edição na guia PIS/COFINS. \r\n\r\nPreencha também o CST da COFINS para esse "
                                             "produto na edição da nota, no gride de produtos no campo Dados Tributários. \r\n\r\nDepois volte a "
                                             "gerar a NFe.");
    struct Caso {
        const char *nome;
        bool nfce;
        Registro movimento;
        std::vector<Registro> itens;
        QString esperado;
    } casos[] = {
        {"tudo certo", false, movimento({}), {item(" 001", {})}, {}},
        {"sem CNPJ nem CPF", false, movimento({{"CNPJdest", ""}, {"IEdest", ""}}), {item(" 001", {})}, semDocumento},
        {"consumidor da NFC-e sem CNPJ nem CPF", true, movimento({{"CNPJdest", ""}}), {item(" 001", {})}, {}},
        {"destinatário no exterior", false, movimento({{"CNPJdest", ""}, {"UFdest", "EX"}}), {item(" 001", {})}, {}},
        {"inscrição inválida para o estado", false, movimento({{"IEdest", "110.042.490.115"}}), {item(" 001", {})}, inscricaoInvalida},
        {"produtor rural não é verificado", false, movimento({{"IEdest", "110.042.490.115"}, {"eProdutorRural", "S"}}), {item(" 001", {})}, {}},
        {"contribuinte identificado por CPF", false, movimento({{"CNPJdest", ""}, {"CPFdest", "12345678909"}, {"IEdest", "1"}}), {item(" 001", {})},
         {}},
        {"não contribuinte", false, movimento({{"indIEDest", "9"}, {"IEdest", "1"}}), {item(" 001", {})}, {}},
        {"ISENTO verificado como vazio", false, movimento({{"IEdest", "ISENTO"}}), {item(" 001", {})}, parametros},
        {"Simples Nacional sem CSOSN", false, movimento({{"CRT", "1"}}), {item(" 001", {})}, csosn},
        {"Simples Nacional com CSOSN", false, movimento({{"CRT", "1"}}), {item(" 001", {{"CSOSN", "102"}})}, {}},
        {"sem enquadramento", false, movimento({}), {item(" 001", {{"EnquadramentoIPI", " "}})}, enquadramento},
        {"sem NCM", false, movimento({}), {item(" 001", {{"NCM", ""}})}, ncm},
        {"sem CST do PIS", false, movimento({}), {item(" 001", {{"CSTPIS", ""}})}, pis},
        {"sem CST da COFINS", false, movimento({}), {item(" 001", {{"CSTCOFINS", ""}})}, cofins},
        {"o primeiro item que falta", false, movimento({}), {item("777", {}), item(" 001", {{"NCM", ""}}), item("002", {{"CSTPIS", ""}})}, ncm},
    };
    // The context's third member stays empty here, which leaves the verdict to the built-in check;
    // the next test fills it with a function of its own. The case name is printed on failure,
    // since many cases share this one line.
    for (const Caso &c : casos)
        EXPECT_EQ(Mensagem({c.nfce, QStringLiteral("01"), {}}, c.movimento, c.itens).toStdString(), c.esperado.toStdString()) << c.nome;
}

// The registration's verdicts: 1 names the state as stored, 2 asks for support, any other
// value passes.
TEST(ValidacaoDaNota, VereditosDaInscricao)
{
    // The state is in lower case, so the test can see that both the request and the message carry
    // it exactly as stored.
    Registro movimento = Linha({{"CNPJdest", "12345678000195"}, {"UFdest", "mg"}, {"indIEDest", "1"}, {"IEdest", "123"}, {"eProdutorRural", "N"}});
    QStringList pedidos;
    for (int veredito : {0, 1, 2, 3}) {
        // Stands in for the registration check and notes what it was asked. It captures veredito
        // and pedidos by reference, which holds because the context lives only within this turn of
        // the loop.
        nfe::ContextoDaValidacao c{false, QStringLiteral("01"), [&](const QString &ie, const QString &uf) {
                                       pedidos << ie + u'/' + uf;
                                       return veredito;
                                   }};
        // With no items, no product check can speak, so whatever message comes back belongs to the
        // registration.
        const QString m = Mensagem(c, movimento, {});
        EXPECT_EQ(m.contains(QString::fromUtf8("inválida para mg. Favor")), veredito == 1) << veredito;
        EXPECT_EQ(m.contains(QString::fromUtf8("parâmetros de verificação")), veredito == 2) << veredito;
        // Together the three expectations leave one outcome for each verdict: 1 gives the state's
        // message, 2 the support one, 0 and 3 none.
        EXPECT_EQ(m.isEmpty(), veredito == 0 || veredito == 3) << veredito;
    }
    // value(0) yields an empty string when the check was never called, so that case fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(pedidos.value(0), QStringLiteral("123/mg"));
}

} // namespace
