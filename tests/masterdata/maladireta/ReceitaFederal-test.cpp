// The revenue service's proof page: its text read by the line rule, its HTML turned into the
// lines a browser shows, and the import into a registration over HTTPS from a loopback
// service, which opens the service's own checks in the browser and then writes nothing.
#include "CadastroDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/Formularios.h"
#include "masterdata/maladireta/ReceitaFederal.h"
#include "platform/net/servidor/HttpTestServer.h"
#include "support/ModuloConectado.h"

#include <QStringEncoder>

namespace receita {

QString gravacoes(const TComprovanteDaReceita &c)
{
    QStringList partes;
    for (const auto &[coluna, valor] : c.Gravacoes)
        partes << coluna + u'=' + valor;
    return partes.join(u';');
}

TEST(ComprovanteDaReceita, LinhaDoRotuloEValorNaLinhaSeguinte)
{
    const struct {
        const char *caso, *texto, *esperado;
    } casos[] = {
        {"label with blanks around it", "  NOME EMPRESARIAL \t\r\n ACME COMERCIO LTDA \r\n", "NOMECAD=ACME COMERCIO LTDA"},
        {"label in another case", "Nome Empresarial\r\nACME\r\n", ""},
        {"CNPJ with dots, slash and hyphen", "NÚMERO DE INSCRIÇÃO\r\n11.222.333/0001-81\r\nMATRIZ\r\n",
         "CGCCPF=11222333000181"},
        {"CEP with a hyphen", "CEP\r\n01.001-000\r\n", "CEP=01001000"},
        {"municipality before the state", "MUNICÍPIO\r\nSÃO PAULO\r\nUF\r\nSP\r\n", "ESTADO=SP;CIDADE=SÃO PAULO"},
        {"state before the municipality", "UF\r\nSP\r\nMUNICÍPIO\r\nSÃO PAULO\r\n", "ESTADO=SP;CIDADE="},
        {"a value line is no label", "LOGRADOURO\r\nCEP\r\nCEP\r\n12345678", "ENDERECO=CEP;CEP=12345678"},
        {"a label on the last line has no value", "NOME EMPRESARIAL\r\nACME\r\nCOMPLEMENTO", "NOMECAD=ACME"},
        {"an empty value line", "COMPLEMENTO\r\n\r\nBAIRRO/DISTRITO\r\nCENTRO\r\n", "COMPLEMENTO=;BAIRRO=CENTRO"},
        {"lines ended by LF alone", "BAIRRO/DISTRITO\nCENTRO\nNÚMERO\n 100 \n", "BAIRRO=CENTRO;NUMERO=100"},
        {"the number is not the registration number", "NÚMERO\r\nS/N\r\n", "NUMERO=S/N"},
        {"trade name", "TÍTULO DO ESTABELECIMENTO (NOME DE FANTASIA)\r\nACME\r\n", "IDENT=ACME"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(gravacoes(LerComprovanteDaReceita(QString::fromUtf8(caso.texto))), QString::fromUtf8(caso.esperado))
            << caso.caso;

    // The municipality is shown in its edit even when it is never written.
    const TComprovanteDaReceita c = LerComprovanteDaReceita(QStringLiteral("UF\r\nSP\r\nMUNICÍPIO\r\nCAMPINAS\r\n"));
    EXPECT_EQ(c.Valores.value(QStringLiteral("MUNICÍPIO")), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(c.Valor(QStringLiteral("CIDADE")), QString());
}

// A proof page as the service lays it out: one table cell per label, the value after a <br>.
const char kComprovanteHtml[] = R"(<html><head><title>Comprovante de Inscrição</title>
<script>var s = "<td>NOME EMPRESARIAL</td>";</script><style>td { font: 8pt }</style></head>
<body><table><tr><td><font size="1">NÚMERO DE INSCRIÇÃO</font><br><b><font size="2">11.222.333/0001-81</font></b>
<br><b>MATRIZ</b></td><td>COMPROVANTE DE INSCRIÇÃO E DE SITUAÇÃO CADASTRAL</td></tr>
<tr><td>  NOME EMPRESARIAL </td></tr><tr><td><b>ACME COM&Eacute;RCIO &amp; SERVI&Ccedil;OS LTDA</b></td></tr>
<tr><td>T&Iacute;TULO DO ESTABELECIMENTO (NOME DE FANTASIA)<br><b>ACME</b></td></tr>
<tr><td>LOGRADOURO<br><b>R&nbsp;DAS&nbsp;FLORES</b></td><td>N&#218;MERO<br><b>100</b></td>
<td>COMPLEMENTO<br><b></b></td></tr>
<tr><td>CEP<br><b>01.001-000</b></td><td>BAIRRO/DISTRITO<br><b>CENTRO</b></td>
<td>MUNIC&Iacute;PIO<br><b>S&Atilde;O PAULO</b></td><td>UF<br><b>SP</b></td></tr>
<!-- <td>UF<br>RJ</td> --></table></body></html>)";

QByteArray emLatin1(const char *utf8)
{
    QStringEncoder latin1(QStringConverter::Latin1);
    return latin1.encode(QString::fromUtf8(utf8));
}

TEST(ComprovanteDaReceita, HtmlLidoComoONavegadorMostra)
{
    const char *esperado = "CGCCPF=11222333000181;NOMECAD=ACME COMÉRCIO & SERVIÇOS LTDA;IDENT=ACME;ENDERECO=R DAS FLORES;"
                           "NUMERO=100;COMPLEMENTO=;CEP=01001000;BAIRRO=CENTRO;ESTADO=SP;CIDADE=SÃO PAULO";
    const struct {
        const char *caso;
        QByteArray corpo, tipo;
    } casos[] = {
        {"Latin-1 named by the type", emLatin1(kComprovanteHtml), "text/html; charset=ISO-8859-1"},
        {"UTF-8 named by the page", QByteArray(R"(<meta charset="utf-8">)") + kComprovanteHtml, "text/html"},
        {"Latin-1 without a name", emLatin1(kComprovanteHtml), ""},
    };
    for (const auto &caso : casos) {
        const QString texto = TextoDaPaginaDaReceita(caso.corpo, caso.tipo);
        EXPECT_EQ(gravacoes(LerComprovanteDaReceita(texto)), QString::fromUtf8(esperado)) << caso.caso << "\n"
                                                                                          << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Comprovante de Inscrição"))) << "the head is not shown";
    }
    EXPECT_EQ(TextoDaPaginaDaReceita("CEP\nUF\r\nSP", "text/plain; charset=utf-8"), QStringLiteral("CEP\r\nUF\r\nSP"));
}

// The import on a registration window over a real server folder.
class ImportacaoDaReceita : public ModuloConectado {
protected:
    void SetUp() override
    {
        RegistrarFormularios();
        ModuloConectado::SetUp();
        TConfiguracaoReceitaFederal c;
        c.Endereco = servico.baseUrl() + QStringLiteral("/servicos/cnpjreva");
        c.ArquivoDeCertificados = servico.caFile();
        c.TempoLimite = 10;
        DefinirConfiguracaoReceitaFederal(c);
        DefinirAbridorDaReceitaFederal([this](const QUrl &u) {
            abertas << u;
            return true;
        });
        ModuloDados->Geral.execute(QStringLiteral("insert into Estados (Estado, Nome) values ('SP', 'São Paulo')"));
        ModuloDados->Geral.execute(QStringLiteral(
            "insert into CADASTRO (NUMCAD, CGCCPF, NOMECAD, CEP, ESTADO, CIDADE) values (5, '11222333000181', 'Acme', "
            "'99999999', 'SP', 'SANTOS')"));
        janela = std::make_unique<TCadastroDeTeste>();
        janela->Mostrar(5);
        ASSERT_EQ(janela->TabelaEdicao.fieldByName(QStringLiteral("NUMCAD")).asInteger(), 5);
    }
    void TearDown() override
    {
        janela.reset();
        DefinirAbridorDaReceitaFederal({});
        DefinirConfiguracaoReceitaFederal(std::nullopt);
        ModuloConectado::TearDown();
    }
    void responder(const httptest::Reply &resposta) { servico.setReply("/servicos/cnpjreva/Cnpjreva_Comprovante.asp", resposta); }
    QString coluna(const QString &nome) const { return janela->TabelaEdicao.fieldByName(nome).asString(); }
    // The registration as it stands and as the database holds it, unchanged.
    void nadaGravado() const
    {
        EXPECT_EQ(janela->TabelaEdicao.state(), db::DatasetState::Browse);
        EXPECT_EQ(coluna(QStringLiteral("NOMECAD")), QStringLiteral("Acme"));
        EXPECT_EQ(coluna(QStringLiteral("CEP")), QStringLiteral("99999999"));
        EXPECT_EQ(coluna(QStringLiteral("CIDADE")), QStringLiteral("SANTOS"));
    }
    QString mostrado() const { return presenter.texts().join(u'\n'); }

    httptest::Server servico;
    QList<QUrl> abertas;
    std::unique_ptr<TCadastroDeTeste> janela;
};

TEST_F(ImportacaoDaReceita, ComprovantePorHttpsPreencheOCadastro)
{
    responder({200, {{"Content-Type", "text/html; charset=ISO-8859-1"}}, emLatin1(kComprovanteHtml)});
    janela->receita->lblImportarReceitaFederalClick();
    EXPECT_TRUE(presenter.texts().isEmpty()) << mostrado().toStdString();
    ASSERT_EQ(servico.requests().size(), 1);
    EXPECT_EQ(servico.requests()[0].target, "/servicos/cnpjreva/Cnpjreva_Comprovante.asp?cnpj=11222333000181");
    EXPECT_EQ(janela->TabelaEdicao.state(), db::DatasetState::Edit) << "put into editing first";
    EXPECT_EQ(coluna(QStringLiteral("NOMECAD")), QStringLiteral("ACME COMÉRCIO & SERVIÇOS LTDA"));
    EXPECT_EQ(coluna(QStringLiteral("IDENT")), QStringLiteral("ACME"));
    EXPECT_EQ(coluna(QStringLiteral("ENDERECO")), QStringLiteral("R DAS FLORES"));
    EXPECT_EQ(coluna(QStringLiteral("NUMERO")), QStringLiteral("100"));
    EXPECT_EQ(coluna(QStringLiteral("CEP")), QStringLiteral("01001000"));
    EXPECT_EQ(coluna(QStringLiteral("BAIRRO")), QStringLiteral("CENTRO"));
    EXPECT_EQ(coluna(QStringLiteral("ESTADO")), QStringLiteral("SP"));
    EXPECT_EQ(coluna(QStringLiteral("CIDADE")), QStringLiteral("SÃO PAULO"));
    EXPECT_TRUE(abertas.isEmpty());

    ASSERT_EQ(janela->Gravar(), QString());
    db::Dataset d;
    d.setConnection(&ModuloDados->Geral);
    d.setSql(QStringLiteral("select NOMECAD, CEP, CIDADE from CADASTRO where NUMCAD=5"));
    d.open();
    EXPECT_EQ(d.field(0).asString(), QStringLiteral("ACME COMÉRCIO & SERVIÇOS LTDA"));
    EXPECT_EQ(d.field(1).asString(), QStringLiteral("01001000"));
    EXPECT_EQ(d.field(2).asString(), QStringLiteral("SÃO PAULO"));
}

TEST_F(ImportacaoDaReceita, VerificacaoDoServicoAbreONavegadorENadaGrava)
{
    const struct {
        const char *caso;
        httptest::Reply resposta;
    } casos[] = {
        {"its own check page",
         {200, {{"Content-Type", "text/html"}}, "<html><body><form>Digite os caracteres da imagem<br><img src=x></form></body></html>"}},
        {"sent back to the query page",
         {302, {{"Location", "https://127.0.0.1/servicos/cnpjreva/Cnpjreva_Solicitacao2.asp"}}, {}}},
    };
    for (const auto &caso : casos) {
        abertas.clear();
        presenter.shown.clear();
        responder(caso.resposta);
        EXPECT_EQ(janela->receita->Importar(), TReceitaFederal::TResultado::VerificacaoDoServico) << caso.caso;
        ASSERT_EQ(abertas.size(), 1) << caso.caso;
        EXPECT_EQ(abertas[0].toString(QUrl::FullyEncoded),
                  servico.baseUrl() + QStringLiteral("/servicos/cnpjreva/Cnpjreva_Solicitacao2.asp?cnpj=11222333000181"));
        EXPECT_TRUE(mostrado().contains(QStringLiteral("Nada foi gravado"))) << caso.caso;
        nadaGravado();
    }
}

TEST_F(ImportacaoDaReceita, ValorQueNaoPassaNasVerificacoesNadaGrava)
{
    const QByteArray base = "NÚMERO DE INSCRIÇÃO\r\n11.222.333/0001-81\r\nNOME EMPRESARIAL\r\nACME NOVA\r\n";
    const struct {
        const char *caso;
        httptest::Reply resposta;
        const char *esperado;
    } casos[] = {
        {"another company's page", {200, {{"Content-Type", "text/plain; charset=utf-8"}},
                                    "NÚMERO DE INSCRIÇÃO\r\n11.444.777/0001-61\r\nNOME EMPRESARIAL\r\nOUTRA\r\n"},
         "é de outro CNPJ"},
        {"CEP of 7 digits", {200, {{"Content-Type", "text/plain; charset=utf-8"}}, base + "CEP\r\n1001-000\r\n"},
         "não tem 8 dígitos"},
        {"UF not in Estados", {200, {{"Content-Type", "text/plain; charset=utf-8"}},
                               base + "MUNICÍPIO\r\nRIO\r\nUF\r\nXX\r\n"}, "não está na tabela de estados"},
        {"name longer than its column", {200, {{"Content-Type", "text/plain; charset=utf-8"}},
                                         "NÚMERO DE INSCRIÇÃO\r\n11222333000181\r\nNOME EMPRESARIAL\r\n" +
                                             QByteArray(61, 'A') + "\r\n"}, "tem 61 caracteres"},
        {"service failure", {500, {}, "erro"}, "respondeu com o código 500"},
    };
    for (const auto &caso : casos) {
        presenter.shown.clear();
        responder(caso.resposta);
        janela->receita->lblImportarReceitaFederalClick();
        EXPECT_TRUE(mostrado().contains(QString::fromUtf8(caso.esperado))) << caso.caso << ": " << mostrado().toStdString();
        nadaGravado();
    }
    EXPECT_TRUE(abertas.isEmpty());

    // Without a valid CNPJ in the registration nothing is asked.
    const int antes = servico.connections();
    janela->TabelaEdicao.edit();
    janela->TabelaEdicao.fieldByName(QStringLiteral("CGCCPF")).setValue(QStringLiteral("11222333000182"));
    presenter.shown.clear();
    janela->receita->lblImportarReceitaFederalClick();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Informe um CNPJ válido"))) << mostrado().toStdString();
    EXPECT_EQ(servico.connections(), antes);
}

}
