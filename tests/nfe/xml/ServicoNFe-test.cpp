// The fiscal-document component: the real one prepares and validates against the installed
// schema package and says plainly which operations it does not carry; when it cannot be made
// the version dialog shows and the caller ends silently; the scripted fake answers in order.
#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/DialogMsgNFE.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/support/ServicoNFeFalso.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/ui/Modal.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Exercises the fiscal-document component three ways: the real service built directly, the
// program's held object built through a replaceable factory, and the version dialog shown when
// that creation fails. Golden supplies a stored document, which the first test alters in one
// element to provoke a refusal. The factory, the schema folder and the held object live outside
// the fixture, so TearDown puts them back after each test. The scripted fake serves where a
// creation must succeed or the answers must be known beforehand.
QByteArray Golden(const char *nome)
{
    // TESSELA_SOURCE_DIR has to name the source tree. A file that cannot be opened gives an empty
    // array, so the caller checks for emptiness before it trusts any validation result.
    QFile f(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/nfe/xml/golden/") + QString::fromLatin1(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ServicoNFe : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown runs even when a fatal assertion cuts the test short, so a failing factory or a
        // missing folder set by one test cannot reach the next.
        nfe::DefinirFabricaDeServicoNFe({});
        nfe::DefinirPastaDosEsquemasNfe({});
        nfe::LiberarObjetoNFeUtil2G();
    }
};

TEST_F(ServicoNFe, AVersaoReal_PreparaEValidaPeloPacoteDeEsquemas)
{
    auto servico = nfe::CriarServicoNFeReal();
    EXPECT_EQ(servico->Versao(), nfe::VersaoDoServicoNFe());
    const QByteArray xml = Golden("venda-duas-linhas.xml");
    ASSERT_FALSE(xml.isEmpty());

    const auto preparada = servico->PrepararXML(QString::fromUtf8(xml));
    EXPECT_TRUE(preparada.Sucesso()) << preparada.Mensagem.toStdString();
    // A sound document must come back byte for byte; preparation may not even reformat it.
    EXPECT_EQ(preparada.XmlPreparado.toUtf8(), xml);

    // A value outside the layout: the preparation refuses with 7321 and names the element.
    QByteArray errado = xml;
    // The extra digit turns 5102 into 51020. QByteArray::replace does nothing when the text is
    // absent, so the golden file must hold exactly this element or the document stays valid and
    // the refusal below never comes.
    errado.replace("<CFOP>5102</CFOP>", "<CFOP>51020</CFOP>");
    const auto recusada = servico->PrepararXML(QString::fromUtf8(errado));
    EXPECT_FALSE(recusada.Sucesso());
    EXPECT_EQ(nfe::ResultadoDaPreparacao::CodigoDaMensagem(recusada.Mensagem), nfe::codigo::PreparacaoRecusada);
    EXPECT_TRUE(recusada.Mensagem.contains(u"CFOP")) << recusada.Mensagem.toStdString();

    // Unsigned, the whole document lacks its signature for the schema; with it the check is whole.
    const auto semAssinatura = servico->ValidaXML(QString::fromUtf8(xml));
    // The same text passed PrepararXML above: preparation accepts an unsigned document, ValidaXML
    // does not.
    EXPECT_NE(semAssinatura.Codigo, nfe::codigo::XmlValido);
    EXPECT_TRUE(semAssinatura.Mensagem.contains(u"Signature")) << semAssinatura.Mensagem.toStdString();
}

TEST_F(ServicoNFe, OQueAVersaoRealNaoTrazRespondeNaoDisponivelQueNenhumChamadorTomaPorSucesso)
{
    auto s = nfe::CriarServicoNFeReal();
    const nfe::ContextoDoServico c;
    // The name is more than a label for failures: it must also appear in the answer's message, so
    // it has to be spelt as the service writes it.
    const std::vector<std::pair<const char *, nfe::Resposta>> respostas = {
        {"EnvEmail", s->EnvEmail({})},
    };
    for (const auto &[operacao, r] : respostas) {
        EXPECT_EQ(r.Codigo, nfe::CodigoNaoDisponivel) << operacao;
        EXPECT_TRUE(r.Mensagem.contains(QString::fromLatin1(operacao))) << r.Mensagem.toStdString();
        // Each caller's own test of success.
        EXPECT_GT(r.Codigo, nfe::codigo::CertificadoMaximoSucesso);
        EXPECT_NE(r.Codigo, nfe::codigo::Assinado);
        // These codes are compared one by one, so a success code that lies outside this list and
        // above the certificate limit would go unchecked.
        for (int sucesso : {100, 101, 102, 107, 113, 135, 151, 155, 6201})
            EXPECT_NE(r.Codigo, sucesso) << operacao;
    }
    // Without a certificate or a service address the built ones succeed in nothing: the
    // certificate's operations answer their failure, the transmissions send nothing and raise.
    EXPECT_EQ(s->PegaNomeCertificado({}).Codigo, nfe::codigo::FalhaNoCertificado);
    EXPECT_EQ(s->Assinar({}, QStringLiteral("infNFe"), {}).Codigo, nfe::codigo::FalhaNoCertificado);
    EXPECT_EQ(s->AssinarNFCe400({}).Codigo, nfe::codigo::FalhaNoCertificado);
    EXPECT_THROW(s->EnviaNFSincrono(c, {}), EErro);
    EXPECT_THROW(s->BuscaNFe2G(c, {}, {}), EErro);
    EXPECT_THROW(s->ConsultaNF2G(c, {}), EErro);
    EXPECT_THROW(s->CancelaNFEvento(c, {}), EErro);
    EXPECT_THROW(s->EnviaCCe2G(c, {}), EErro);
    EXPECT_THROW(s->InutilizaNroNF2G(c, {}), EErro);
    EXPECT_THROW(s->ConsultaStatus2G(c, QStringLiteral("SP")), EErro);
    // Unlike the calls above, this one takes the context but answers with a code instead of
    // raising, so catching EErro is not enough to notice its failure.
    EXPECT_EQ(s->CriaProcNFe2G(c, {}, {}, {}).Codigo, nfe::codigo::ProcessoNaoMontado);
}

TEST_F(ServicoNFe, SemOComponenteODialogoDeVersaoAparecEOChamadorTerminaEmSilencio)
{
    const struct {
        const char *Caso;
        std::function<void()> Preparar;
    } casos[] = {
        {"pacote de esquemas ausente", [] { nfe::DefinirPastaDosEsquemasNfe(QStringLiteral("/nao/existe")); }},
        {"fábrica que falha", [] { nfe::DefinirFabricaDeServicoNFe([]() -> std::unique_ptr<nfe::ServicoNFe> { throw std::runtime_error("não registrado"); }); }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Caso);
        // A creation that works comes first, so that there is a held object which the failing
        // creation could wrongly replace.
        nfe::DefinirFabricaDeServicoNFe([] { return std::make_unique<testsupport::ServicoNFeFalso>(); });
        nfe::ServicoNFe &anterior = nfe::CriarObjetoNFeUtil2G();
        // Without this the first case would still use the fake's factory and the missing schema
        // folder would not be put to the test.
        nfe::DefinirFabricaDeServicoNFe({});
        caso.Preparar();
        // Declared before the runner because its callback writes here by reference.
        QStringList mostrados;
        ui::ScopedModalRunner operador([&](QWidget *w) {
            auto *d = qobject_cast<TDialogMsgNFE *>(w);
            // ASSERT_NE cannot be used in a lambda that returns a value, hence the expectation
            // followed by an explicit check of the pointer.
            EXPECT_NE(d, nullptr);
            if (d) {
                mostrados << d->windowTitle() << d->lblMsg->text() << d->lblLink->text() << d->btnOk->text();
                EXPECT_TRUE(d->btnOk->isDefault());
            }
            return 1;
        });
        // The second case's factory throws std::runtime_error, yet the caller must see EAbort: the
        // original error does not pass through.
        EXPECT_THROW(nfe::CriarObjetoNFeUtil2G(), EAbort);
        // Comparing the whole list also proves that the dialog appeared once; a second showing
        // would add four more texts.
        EXPECT_EQ(mostrados, (QStringList{QStringLiteral("Erro de incompatibilidade de versão da DLL FlexDocs"),
                                          QStringLiteral("A DLL da Nota Fiscal Eletrônica instalada não está com uma versão compatível com o sistema. "
                                                         "Para atualiza-la, acesse o link abaixo e siga as instruções"),
                                          QStringLiteral("Como instalar a DLL da Nota Fiscal Eletrônica (FlexDocs)"), QStringLiteral("OK")}));
        // The object held is still the one made before.
        EXPECT_EQ(nfe::ObjetoNFeUtil2G(), &anterior);
        // The next case must fail because of its factory, not because of a folder left over from
        // this one.
        nfe::DefinirPastaDosEsquemasNfe({});
    }
}

TEST_F(ServicoNFe, CadaCriacaoTrocaOObjetoDoProgramaEOFalsoRespondeNaOrdem)
{
    nfe::DefinirFabricaDeServicoNFe([] { return std::make_unique<testsupport::ServicoNFeFalso>(); });
    nfe::ServicoNFe &primeiro = nfe::CriarObjetoNFeUtil2G();
    (void)primeiro;
    // The cast is valid only because the factory set above builds this type. The first object is
    // not touched after this call, which replaces it.
    auto &segundo = static_cast<testsupport::ServicoNFeFalso &>(nfe::CriarObjetoNFeUtil2G());
    EXPECT_EQ(nfe::ObjetoNFeUtil2G(), &segundo);
    EXPECT_EQ(segundo.Versao(), QStringLiteral("Falso 1.0"));
    segundo.Responder(QStringLiteral("EnviaNFSincrono"), 100, QStringLiteral("Autorizado o uso da NF-e"));
    segundo.Responder(QStringLiteral("EnviaNFSincrono"), 204, QStringLiteral("Duplicidade de NF-e"));
    const nfe::ContextoDoServico c;
    EXPECT_EQ(segundo.EnviaNFSincrono(c, QStringLiteral("<NFe/>")).Codigo, 100);
    EXPECT_EQ(segundo.EnviaNFSincrono(c, QStringLiteral("<NFe/>")).Codigo, 204);
    // Two answers were scripted, so the third call finds none left. It is still recorded, which
    // makes three in Chamadas.
    EXPECT_EQ(segundo.EnviaNFSincrono(c, QStringLiteral("<NFe/>")).Codigo, nfe::CodigoNaoDisponivel);
    EXPECT_EQ(segundo.Chamadas.size(), 3);

    // Success is not tied to one code: 1234 passes as 5001 does, while 7321, 0000 and a message
    // without a number fail.
    const struct {
        const char *Mensagem;
        bool Sucesso;
    } preparacoes[] = {{"5001 - XML preparado", true}, {"7321 - Rejeição", false}, {"0000 - falha", false},
                       {"sem número", false},          {"1234 - outra", true}};
    for (const auto &p : preparacoes) {
        nfe::ResultadoDaPreparacao r;
        r.Mensagem = QString::fromLatin1(p.Mensagem);
        EXPECT_EQ(r.Sucesso(), p.Sucesso) << p.Mensagem;
    }
}

TEST_F(ServicoNFe, ODialogoDeVersaoAbreAAjudaDoSiteDaInstalacao)
{
    // The second site differs from the first only by the spaces around it and must give the same
    // address.
    for (const auto &[site, endereco] : {std::pair{"https://ajuda.exemplo.com.br/", "https://ajuda.exemplo.com.br/adendo/atualizacao/#2-dll-da-nota-fiscal-eletronica"},
                                         std::pair{" https://ajuda.exemplo.com.br ", "https://ajuda.exemplo.com.br/adendo/atualizacao/#2-dll-da-nota-fiscal-eletronica"},
                                         std::pair{"", ""}}) // no site set: the link opens nothing
        EXPECT_EQ(TDialogMsgNFE::EnderecoDaAjudaNoSite(QString::fromLatin1(site)), QString::fromLatin1(endereco)) << site;
    TDialogMsgNFE d;
    EXPECT_EQ(d.lblLink->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(d.lblMsg->wordWrap());
}

}
