// The registration's numbers, state registration and address as they are typed: which check
// runs, the exact messages, the fills from the CNPJ and the CEP, and the city rules.
#include "JanelaDeDocumentos.h"

#include "Repositorio/core/Mensagens.h"
#include "platform/db/Error.h"

namespace {

const QString kCNPJ = QStringLiteral("11222333000181");
const QString kCPF = QStringLiteral("52998224725");
const QString kIEMG = QStringLiteral("0623079040081");  // valid in MG

struct CasoNumero {
    const char *nome;
    bool cpf;  // "CP&F" chosen
    const char *numero;
    const char *mensagem;
};

class NumeroDoCadastro : public Documentos, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroDoCadastro, OsBotoesDecidemQualVerificacaoCorre)
{
    const CasoNumero &c = GetParam();
    cadastro(1, {{QStringLiteral("NOMECAD"), QStringLiteral("Alguém")}});
    TJanelaDeDocumentos &j = abrir(1);
    bool consultou = false;
    database::DefinirFonteDeCNPJ([&](const QString &, const db::Connection *) -> std::optional<database::DadosDoCNPJ> {
        consultou = true;
        return std::nullopt;
    });
    (c.cpf ? j.rbtCPF : j.rbtCNPJ)->click();
    j.TabelaEdicao.edit();
    const QString numero = QString::fromLatin1(c.numero);
    const QString mensagem = recusa([&] { j.Campo(QStringLiteral("CGCCPF")).setValue(numero.isEmpty() ? QVariant() : QVariant(numero)); });
    EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
    if (!mensagem.isEmpty())
        EXPECT_TRUE(j.Campo(QStringLiteral("CGCCPF")).isNull());  // the refused value is not kept
    // an empty number passes and looks nothing up
    if (numero.isEmpty())
        EXPECT_FALSE(consultou);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroDoCadastro,
    ::testing::Values(CasoNumero{"CNPJValido", false, "11222333000181", ""},
                      CasoNumero{"CNPJComDigitoErrado", false, "11222333000182", "CNPJ inválido"},
                      CasoNumero{"CPFComCNPJEscolhido", false, "52998224725", "CNPJ inválido"},
                      CasoNumero{"CNPJDeDigitosIguais", false, "11111111111111", "CNPJ inválido"},
                      CasoNumero{"CPFValido", true, "52998224725", ""},
                      CasoNumero{"CPFComDigitoErrado", true, "52998224726", "CPF inválido"},
                      CasoNumero{"CNPJComCPFEscolhido", true, "11222333000181", "CPF inválido"},
                      CasoNumero{"CPFDeDigitosIguais", true, "11111111111", "CPF inválido"},
                      CasoNumero{"VazioComCNPJ", false, "", ""},
                      CasoNumero{"VazioComCPF", true, "", ""},
                      CasoNumero{"SoBrancos", false, "   ", ""}),
    [](const auto &info) { return std::string(info.param.nome); });

struct CasoInscricao {
    const char *nome;
    const char *cgccpf;
    const char *produtor;
    const char *estado;
    const char *conticms;  // the client's, "" without a client row
    const char *inscricao;
    const char *mensagem;
};

class InscricaoEstadual : public Documentos, public ::testing::WithParamInterface<CasoInscricao> {};

TEST_P(InscricaoEstadual, VerificadaAoDigitar)
{
    const CasoInscricao &c = GetParam();
    QVariantMap colunas{{QStringLiteral("CGCCPF"), QString::fromLatin1(c.cgccpf)},
                        {QStringLiteral("eProdutorRural"), QString::fromLatin1(c.produtor)}};
    if (*c.estado)
        colunas.insert(QStringLiteral("ESTADO"), QString::fromLatin1(c.estado));
    cadastro(1, colunas, *c.conticms ? QString::fromLatin1(c.conticms) : QString());
    TJanelaDeDocumentos &j = abrir(1);
    j.TabelaEdicao.edit();
    const QString inscricao = QString::fromLatin1(c.inscricao);
    EXPECT_EQ(recusa([&] { j.Campo(QStringLiteral("INSCEST")).setValue(inscricao.isEmpty() ? QVariant() : QVariant(inscricao)); }),
              QString::fromUtf8(c.mensagem));
}

const char *const kSufixo = ". Para indicar que o cliente é contribuinte informe uma inscrição estadual válida.";

INSTANTIATE_TEST_SUITE_P(
    Casos, InscricaoEstadual,
    ::testing::Values(
        CasoInscricao{"EmpresaValida", "11222333000181", "N", "MG", "N", "0623079040081", ""},
        CasoInscricao{"EmpresaComMascara", "11222333000181", "N", "MG", "", "062.307.904/0081", ""},
        CasoInscricao{"EmpresaInvalida", "11222333000181", "N", "MG", "N", "0623079040082", "Inscrição Estadual inválida para MG"},
        CasoInscricao{"EmpresaSemCliente", "11222333000181", "N", "MG", "", "0623079040082", "Inscrição Estadual inválida para MG"},
        CasoInscricao{"ContribuinteInvalida", "11222333000181", "N", "MG", "S", "0623079040082",
                      "Inscrição Estadual inválida para MG. Para indicar que o cliente é contribuinte informe uma inscrição estadual válida."},
        CasoInscricao{"ContribuinteSemInscricao", "11222333000181", "N", "MG", "S", "",
                      "Inscrição Estadual inválida para MG. Para indicar que o cliente é contribuinte informe uma inscrição estadual válida."},
        CasoInscricao{"NaoContribuinteSemInscricao", "11222333000181", "N", "MG", "N", "", ""},
        CasoInscricao{"Isento", "11222333000181", "N", "MG", "N", "ISENTO", ""},
        CasoInscricao{"OutroEstado", "11222333000181", "N", "SP", "N", "0623079040081", "Inscrição Estadual inválida para SP"},
        CasoInscricao{"SemEstado", "11222333000181", "N", "", "S", "0623079040082", ""},
        CasoInscricao{"PessoaNuncaVerificada", "52998224725", "N", "MG", "S", "MG-12.345.678", ""},
        CasoInscricao{"PessoaSemNumero", "", "N", "MG", "S", "0623079040082", ""},
        CasoInscricao{"ProdutorRuralVerificado", "52998224725", "S", "MG", "N", "0623079040082", "Inscrição Estadual inválida para MG"},
        CasoInscricao{"ProdutorRuralValido", "52998224725", "S", "MG", "N", "0623079040081", ""},
        // the letters are read as stored: a lower-case "s" is neither a rural producer nor a contributor
        CasoInscricao{"ProdutorRuralMinusculo", "52998224725", "s", "MG", "N", "0623079040082", ""},
        CasoInscricao{"ContribuinteMinusculo", "11222333000181", "N", "MG", "s", "", ""},
        CasoInscricao{"ContribuinteMinusculoInvalida", "11222333000181", "N", "MG", "s", "0623079040082",
                      "Inscrição Estadual inválida para MG"},
        // abroad the box holds the foreigner's identification
        CasoInscricao{"Estrangeiro", "11222333000181", "N", "EX", "S", "P-123456", ""}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Documentos, OEstadoEOContribuinteVerificamAInscricaoDeNovo)
{
    cadastro(1, {{QStringLiteral("CGCCPF"), kCNPJ}, {QStringLiteral("ESTADO"), QStringLiteral("MG")},
                 {QStringLiteral("INSCEST"), kIEMG}, {QStringLiteral("CIDADE"), QStringLiteral("Belo Horizonte")}},
             QStringLiteral("N"));
    cadastro(2, {{QStringLiteral("CGCCPF"), kCNPJ}, {QStringLiteral("ESTADO"), QStringLiteral("MG")}}, QStringLiteral("N"));
    TJanelaDeDocumentos &j = abrir(1);
    j.TabelaEdicao.edit();
    EXPECT_EQ(recusa([&] { j.Campo(QStringLiteral("ESTADO")).setValue(QStringLiteral("SP")); }),
              QStringLiteral("Inscrição Estadual inválida para SP"));
    EXPECT_EQ(j.Texto(QStringLiteral("ESTADO")), QStringLiteral("MG"));
    EXPECT_EQ(j.Texto(QStringLiteral("CIDADE")), QStringLiteral("Belo Horizonte"));  // a refused state clears nothing
    // an empty registration becomes wrong when the client turns contributor
    TJanelaDeDocumentos &outra = abrir(2);
    outra.qryCliente.edit();
    EXPECT_EQ(recusa([&] { outra.qryCliente.fieldByName(QStringLiteral("CONTICMS")).setValue(QStringLiteral("S")); }),
              QStringLiteral("Inscrição Estadual inválida para MG") + QString::fromUtf8(kSufixo));
    EXPECT_EQ(recusa([&] { outra.qryCliente.fieldByName(QStringLiteral("CONTICMS")).setValue(QStringLiteral("N")); }), QString());
}

struct CasoLayout {
    const char *nome;
    bool cpf;
    bool produtor;
    const char *estado;
    const char *inscricao;
    const char *data;
    const char *mascara;
};

class Layout : public Documentos, public ::testing::WithParamInterface<CasoLayout> {};

TEST_P(Layout, RotulosEMascaraSeguemOTipo)
{
    const CasoLayout &c = GetParam();
    QVariantMap colunas;
    if (*c.estado)
        colunas.insert(QStringLiteral("ESTADO"), QString::fromLatin1(c.estado));
    cadastro(1, colunas);
    TJanelaDeDocumentos &j = abrir(1);
    j.chkProdutorRural->setChecked(c.produtor);
    (c.cpf ? j.rbtCPF : j.rbtCNPJ)->click();
    EXPECT_EQ(j.lblINSCEST->text(), QString::fromUtf8(c.inscricao));
    EXPECT_EQ(j.lblDATNASC->text(), QString::fromUtf8(c.data));
    EXPECT_EQ(j.Campo(QStringLiteral("CGCCPF")).editMask(), QString::fromLatin1(c.mascara));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Layout,
    ::testing::Values(
        CasoLayout{"Empresa", false, false, "MG", "Inscrição estadual", "Data de fundação", "aa.aaa.aaa/aaaa-aa;0;_"},
        CasoLayout{"EmpresaProdutora", false, true, "MG", "Inscrição estadual", "Data de fundação", "aa.aaa.aaa/aaaa-aa;0;_"},
        CasoLayout{"EmpresaEstrangeira", false, false, "EX", "Identificação do estrangeiro", "Data de fundação", "aa.aaa.aaa/aaaa-aa;0;_"},
        CasoLayout{"Pessoa", true, false, "MG", "RG", "Data de nascimento", "aaa.aaa.aaa-aa;0;_"},
        CasoLayout{"PessoaSemEstado", true, false, "", "RG", "Data de nascimento", "aaa.aaa.aaa-aa;0;_"},
        CasoLayout{"PessoaEstrangeira", true, false, "EX", "Identificação do estrangeiro", "Data de nascimento", "aaa.aaa.aaa-aa;0;_"},
        CasoLayout{"ProdutorRural", true, true, "MG", "Inscrição estadual", "Data de fundação", "aaa.aaa.aaa-aa;0;_"},
        CasoLayout{"ProdutorRuralEstrangeiro", true, true, "EX", "Identificação do estrangeiro", "Data de fundação", "aaa.aaa.aaa-aa;0;_"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Documentos, OTipoSegueONumeroAoAbrir)
{
    const std::pair<const char *, bool> casos[] = {{"", false}, {"52998224725", true}, {"11222333000181", false},
                                                   {"52998224726", false}, {"123", false}};
    int n = 0;
    for (const auto &[numero, cpf] : casos)
        cadastro(++n, *numero ? QVariantMap{{QStringLiteral("CGCCPF"), QString::fromLatin1(numero)}} : QVariantMap{});
    TJanelaDeDocumentos &j = abrir(1);
    n = 0;
    for (const auto &[numero, cpf] : casos) {
        SCOPED_TRACE(numero);
        j.Carregar(++n);
        EXPECT_EQ(j.rbtCPF->isChecked(), cpf);
        EXPECT_EQ(j.rbtCNPJ->isChecked(), !cpf);
        EXPECT_EQ(j.lblDATNASC->text(), cpf ? QStringLiteral("Data de nascimento") : QStringLiteral("Data de fundação"));
    }
}

TEST_F(Documentos, ProdutorRuralEAssociacaoOlhamSoOProdutor)
{
    cadastro(1, {{QStringLiteral("CGCCPF"), kCPF}, {QStringLiteral("ESTADO"), QStringLiteral("MG")}});
    TJanelaDeDocumentos &j = abrir(1);
    ASSERT_TRUE(j.rbtCPF->isChecked());
    j.chkProdutorRural->click();
    EXPECT_EQ(j.lblINSCEST->text(), QStringLiteral("Inscrição estadual"));
    EXPECT_EQ(j.lblDATNASC->text(), QStringLiteral("Data de fundação"));
    j.chkAssociacao->click();  // the producer is still ticked
    EXPECT_EQ(j.lblINSCEST->text(), QStringLiteral("Inscrição estadual"));
    j.chkProdutorRural->click();
    EXPECT_EQ(j.lblINSCEST->text(), QStringLiteral("RG"));
    EXPECT_EQ(j.lblDATNASC->text(), QStringLiteral("Data de nascimento"));
    // with CNPJ chosen an unticked producer changes nothing
    j.rbtCNPJ->click();
    j.lblINSCEST->setText(QStringLiteral("como estava"));
    j.chkAssociacao->click();
    EXPECT_EQ(j.lblINSCEST->text(), QStringLiteral("como estava"));
    // entering "CNP&J" takes "CP&F" out of the tab order
    j.documentos->rbtCNPJEnter();
    EXPECT_EQ(j.rbtCPF->focusPolicy(), Qt::ClickFocus);
}

// --- the postal code

class EnderecoPeloCEP : public Documentos {
protected:
    void SetUp() override
    {
        Documentos::SetUp();
        database::DefinirFonteDeCEP([this](const QString &cep, const db::Connection *c) -> std::optional<database::DadosDoCEP> {
            conexoes << (c ? c->name() : QString());
            if (cep != u"30110001")
                return std::nullopt;
            return database::DadosDoCEP{QStringLiteral("30110-001"), QStringLiteral("Avenida Afonso Pena"), QStringLiteral("Centro"),
                                        QStringLiteral("Belo Horizonte"), QStringLiteral("MG"), QString(), QStringLiteral("3106200")};
        });
    }
    QStringList conexoes;
};

TEST_F(EnderecoPeloCEP, PreencheOEnderecoComOEstadoAntesDaCidade)
{
    cadastro(1, {{QStringLiteral("NOMECAD"), QStringLiteral("Sem endereço")}});
    TJanelaDeDocumentos &j = abrir(1);
    j.TabelaEdicao.edit();
    j.Campo(QStringLiteral("CEP")).setValue(QStringLiteral("30110001"));
    EXPECT_TRUE(perguntas().isEmpty());
    EXPECT_EQ(j.Texto(QStringLiteral("ENDERECO")), QStringLiteral("Avenida Afonso Pena"));
    EXPECT_EQ(j.Texto(QStringLiteral("BAIRRO")), QStringLiteral("Centro"));
    EXPECT_EQ(j.Texto(QStringLiteral("ESTADO")), QStringLiteral("MG"));
    EXPECT_EQ(j.Texto(QStringLiteral("CIDADE")), QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(j.Texto(QStringLiteral("PAIS")), QStringLiteral("BRASIL"));
    EXPECT_EQ(conexoes, QStringList{QStringLiteral("Empresa")});  // the operator's connection
}

TEST_F(EnderecoPeloCEP, PerguntaAntesDeSubstituirUmEndereco)
{
    const QString pergunta = QStringLiteral("O endereço já está preenchido. Deseja substituí-lo pelo do CEP digitado?");
    cadastro(1, {{QStringLiteral("ENDERECO"), QStringLiteral("Rua Velha")}, {QStringLiteral("ESTADO"), QStringLiteral("SP")},
                 {QStringLiteral("CIDADE"), QStringLiteral("São Paulo")}});
    TJanelaDeDocumentos &j = abrir(1);
    j.TabelaEdicao.edit();
    j.Campo(QStringLiteral("CEP")).setValue(QStringLiteral("30110001"));  // No is the default
    EXPECT_EQ(perguntas(), QStringList{pergunta});
    EXPECT_EQ(presenter.shown.back().message.defaultButton, ui::ModalResult::No);
    EXPECT_EQ(j.Texto(QStringLiteral("ENDERECO")), QStringLiteral("Rua Velha"));
    EXPECT_EQ(j.Texto(QStringLiteral("CIDADE")), QStringLiteral("São Paulo"));
    presenter.answers << ui::ModalResult::Yes;
    j.Campo(QStringLiteral("CEP")).setValue(QStringLiteral("30110001"));
    EXPECT_EQ(j.Texto(QStringLiteral("ENDERECO")), QStringLiteral("Avenida Afonso Pena"));
    EXPECT_EQ(j.Texto(QStringLiteral("ESTADO")), QStringLiteral("MG"));
    EXPECT_EQ(j.Texto(QStringLiteral("CIDADE")), QStringLiteral("Belo Horizonte"));
    // a postal code the source does not know leaves the address alone, without a word
    presenter.shown.clear();
    j.Campo(QStringLiteral("CEP")).setValue(QStringLiteral("01001000"));
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(j.Texto(QStringLiteral("ENDERECO")), QStringLiteral("Avenida Afonso Pena"));
}

TEST_F(EnderecoPeloCEP, UmaFalhaDaConsultaNaoParaADigitacao)
{
    database::DefinirFonteDeCEP([](const QString &, const db::Connection *) -> std::optional<database::DadosDoCEP> {
        throw db::Error(QStringLiteral("serviço fora do ar"));
    });
    cadastro(1, {});
    TJanelaDeDocumentos &j = abrir(1);
    j.TabelaEdicao.edit();
    EXPECT_NO_THROW(j.Campo(QStringLiteral("CEP")).setValue(QStringLiteral("30110001")));
    EXPECT_EQ(j.Texto(QStringLiteral("CEP")), QStringLiteral("30110001"));
    EXPECT_TRUE(presenter.shown.empty());
}

// --- state, city and country

struct CasoCidade {
    const char *nome;
    const char *estado;
    const char *cidade;
    const char *mensagem;
    const char *pais;  // PAIS afterwards
};

class Cidade : public Documentos, public ::testing::WithParamInterface<CasoCidade> {};

TEST_P(Cidade, DaTabelaDoIBGE)
{
    const CasoCidade &c = GetParam();
    QVariantMap colunas{{QStringLiteral("PAIS"), QStringLiteral("ARGENTINA")}};
    if (*c.estado)
        colunas.insert(QStringLiteral("ESTADO"), QString::fromLatin1(c.estado));
    cadastro(1, colunas);
    TJanelaDeDocumentos &j = abrir(1);
    j.TabelaEdicao.edit();
    const QString cidade = QString::fromUtf8(c.cidade);
    EXPECT_EQ(recusa([&] { j.Campo(QStringLiteral("CIDADE")).setValue(cidade.isEmpty() ? QVariant() : QVariant(cidade)); }),
              QString::fromUtf8(c.mensagem));
    EXPECT_EQ(j.Texto(QStringLiteral("PAIS")), QString::fromLatin1(c.pais));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Cidade,
    ::testing::Values(CasoCidade{"DoEstado", "MG", "Belo Horizonte", "", "BRASIL"},
                      CasoCidade{"SemAcentoNemCaixa", "MG", "uberlandia", "", "BRASIL"},
                      CasoCidade{"DeOutroEstado", "MG", "São Paulo", "Município não cadastrado na Tabela do IBGE", "ARGENTINA"},
                      CasoCidade{"Inexistente", "SP", "Gotham", "Município não cadastrado na Tabela do IBGE", "ARGENTINA"},
                      CasoCidade{"Vazia", "MG", "", "", "ARGENTINA"},
                      CasoCidade{"SemEstado", "", "Gotham", "", "ARGENTINA"},
                      CasoCidade{"Estrangeira", "EX", "Buenos Aires", "", "ARGENTINA"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Documentos, AMudancaDeEstadoLimpaACidadeEEXLimpaOPais)
{
    cadastro(1, {{QStringLiteral("ESTADO"), QStringLiteral("MG")}, {QStringLiteral("CIDADE"), QStringLiteral("Belo Horizonte")},
                 {QStringLiteral("PAIS"), QStringLiteral("BRASIL")}},
             QStringLiteral("N"));
    executar(ModuloDados->Empresa,
             QStringLiteral("update CLIENTE set ESTADOENT = 'MG', CIDADEENT = 'Uberlândia', ESTADOCOB = 'MG', CIDADECOB = 'Uberlândia'"));
    TJanelaDeDocumentos &j = abrir(1);
    j.TabelaEdicao.edit();
    j.Campo(QStringLiteral("ESTADO")).setValue(QStringLiteral("SP"));
    EXPECT_TRUE(j.Campo(QStringLiteral("CIDADE")).isNull());
    EXPECT_EQ(j.Texto(QStringLiteral("PAIS")), QStringLiteral("BRASIL"));
    EXPECT_EQ(j.lblINSCEST->text(), QStringLiteral("Inscrição estadual"));
    j.Campo(QStringLiteral("CIDADE")).setValue(QStringLiteral("São Paulo"));
    j.Campo(QStringLiteral("ESTADO")).setValue(QStringLiteral("EX"));
    EXPECT_TRUE(j.Campo(QStringLiteral("CIDADE")).isNull());
    EXPECT_TRUE(j.Campo(QStringLiteral("PAIS")).isNull());
    EXPECT_EQ(j.lblINSCEST->text(), QStringLiteral("Identificação do estrangeiro"));
    j.Campo(QStringLiteral("CIDADE")).setValue(QStringLiteral("Montevidéu"));
    EXPECT_TRUE(j.Campo(QStringLiteral("PAIS")).isNull());

    // the client's delivery and billing states clear their own cities; delivery is checked
    db::Dataset &cliente = j.qryCliente;
    cliente.edit();
    cliente.fieldByName(QStringLiteral("ESTADOENT")).setValue(QStringLiteral("SP"));
    EXPECT_TRUE(cliente.fieldByName(QStringLiteral("CIDADEENT")).isNull());
    EXPECT_EQ(cliente.fieldByName(QStringLiteral("CIDADECOB")).asString(), QStringLiteral("Uberlândia"));
    cliente.fieldByName(QStringLiteral("ESTADOCOB")).setValue(QStringLiteral("SP"));
    EXPECT_TRUE(cliente.fieldByName(QStringLiteral("CIDADECOB")).isNull());
    EXPECT_EQ(recusa([&] { cliente.fieldByName(QStringLiteral("CIDADEENT")).setValue(QStringLiteral("Uberlândia")); }),
              QStringLiteral("Município não cadastrado na Tabela do IBGE"));
    EXPECT_EQ(recusa([&] { cliente.fieldByName(QStringLiteral("CIDADEENT")).setValue(QStringLiteral("São Paulo")); }), QString());
}

TEST_F(Documentos, ACidadeForaDaListaSoComTabelaVaziaOuNoExterior)
{
    cadastro(1, {{QStringLiteral("ESTADO"), QStringLiteral("MG")}});
    TJanelaDeDocumentos &j = abrir(1);
    ASSERT_TRUE(j.documentos->TemMunicipios());
    EXPECT_EQ(j.edtCidade->LookupTable(), &j.documentos->qryBuscarMunicipio);
    // entering the city lists only the state's cities
    j.documentos->edtCidadeEnter();
    QStringList cidades;
    for (int i = 0; i < j.edtCidade->count(); ++i)
        cidades << j.edtCidade->itemText(i);
    EXPECT_TRUE(cidades.contains(QStringLiteral("Belo Horizonte")));
    EXPECT_FALSE(cidades.contains(QStringLiteral("São Paulo")));
    bool aceitar = true;
    j.edtCidade->OnNotInList(j.edtCidade, QStringLiteral("Gotham"), aceitar);
    EXPECT_FALSE(aceitar);
    j.TabelaEdicao.edit();
    j.Campo(QStringLiteral("ESTADO")).setValue(QStringLiteral("EX"));
    j.edtCidade->OnNotInList(j.edtCidade, QStringLiteral("Buenos Aires"), aceitar);
    EXPECT_TRUE(aceitar);
    // a country outside the list only while the list is empty
    j.edtPais->OnNotInList(j.edtPais, QStringLiteral("Atlântida"), aceitar);
    EXPECT_TRUE(aceitar);

    // without cities in the table: the typed cities are offered and any new one is taken
    executar(ModuloDados->Geral, QStringLiteral("delete from Municípios"));
    executar(ModuloDados->Geral, QStringLiteral("update CADASTRO set CIDADE = 'Cidade Digitada'"));
    TJanelaDeDocumentos &sem = abrir(1);
    EXPECT_FALSE(sem.documentos->TemMunicipios());
    EXPECT_EQ(sem.edtCidade->LookupTable(), &sem.documentos->qryCidade);
    sem.edtCidade->OnNotInList(sem.edtCidade, QStringLiteral("Gotham"), aceitar = false);
    EXPECT_TRUE(aceitar);
    sem.TabelaEdicao.edit();
    EXPECT_EQ(recusa([&] { sem.Campo(QStringLiteral("CIDADE")).setValue(QStringLiteral("Gotham")); }), QString());
    sem.Campo(QStringLiteral("ESTADO")).setValue(QStringLiteral("SP"));
    EXPECT_EQ(sem.Texto(QStringLiteral("CIDADE")), QStringLiteral("Gotham"));  // no table, no clearing
}

// --- the company's data by its CNPJ

class DadosPeloCNPJ : public Documentos {
protected:
    void SetUp() override
    {
        Documentos::SetUp();
        dados.NOMECAD = QStringLiteral("Comércio de Peças Exemplo Ltda");
        dados.IDENT = QStringLiteral("Peças Exemplo");
        dados.ENDERECO = QStringLiteral("Avenida Afonso Pena");
        dados.NUMERO = QStringLiteral("1000");
        dados.COMPLEMENTO = QStringLiteral("Sala 5");
        dados.BAIRRO = QStringLiteral("Centro");
        dados.CIDADE = QStringLiteral("BELO HORIZONTE");
        dados.ESTADO = QStringLiteral("MG");
        dados.CEP = QStringLiteral("30130003");
        dados.ABERTURA = QDate(2001, 5, 17);
        dados.CGCCPF = kCNPJ;
        dados.EMAIL = QStringLiteral("contador@exemplo.com.br");
        dados.TELEFONE = QStringLiteral("3133334444");
        dados.FAX = QStringLiteral("3133335555");
        database::DefinirFonteDeCNPJ([this](const QString &cnpj, const db::Connection *c) -> std::optional<database::DadosDoCNPJ> {
            conexoes << c;
            if (cnpj != dados.CGCCPF)
                return std::nullopt;
            return dados;
        });
        database::DefinirFonteDeCEP([this](const QString &, const db::Connection *) -> std::optional<database::DadosDoCEP> {
            ++consultasDeCEP;
            return std::nullopt;
        });
    }
    TJanelaDeDocumentos &digitar(int numero, const QVariantMap &colunas = {})
    {
        cadastro(numero, colunas);
        TJanelaDeDocumentos &j = abrir(numero);
        j.TabelaEdicao.edit();
        j.Campo(QStringLiteral("CGCCPF")).setValue(kCNPJ);
        return j;
    }
    static const char *perguntaDoNome() { return "Os dados do cadastro já estão preenchido. Deseja Buscar informações cadastrais na Receita Federal?"; }

    database::DadosDoCNPJ dados;
    QList<const db::Connection *> conexoes;
    int consultasDeCEP = 0;
};

TEST_F(DadosPeloCNPJ, PreencheOCadastroNovoPelaConexaoDoOperador)
{
    TJanelaDeDocumentos &j = digitar(1);
    EXPECT_TRUE(perguntas().isEmpty());
    EXPECT_EQ(conexoes, QList<const db::Connection *>{&ModuloDados->Empresa});
    EXPECT_EQ(j.Texto(QStringLiteral("NOMECAD")), QStringLiteral("Comércio de Peças Exemplo Ltda"));
    EXPECT_EQ(j.Texto(QStringLiteral("IDENT")), QStringLiteral("Peças Exemplo"));
    EXPECT_EQ(j.Texto(QStringLiteral("CEP")), QStringLiteral("30130003"));
    EXPECT_EQ(consultasDeCEP, 0);  // the company's own CEP is not looked up
    EXPECT_EQ(j.Texto(QStringLiteral("ENDERECO")), QStringLiteral("Avenida Afonso Pena"));
    EXPECT_EQ(j.Texto(QStringLiteral("NUMERO")), QStringLiteral("1000"));
    EXPECT_EQ(j.Texto(QStringLiteral("COMPLEMENTO")), QStringLiteral("Sala 5"));
    EXPECT_EQ(j.Texto(QStringLiteral("BAIRRO")), QStringLiteral("Centro"));
    EXPECT_EQ(j.Texto(QStringLiteral("ESTADO")), QStringLiteral("MG"));
    EXPECT_EQ(j.Texto(QStringLiteral("CIDADE")), QStringLiteral("Belo Horizonte"));  // as the table writes it
    EXPECT_EQ(j.Texto(QStringLiteral("PAIS")), QStringLiteral("BRASIL"));
    EXPECT_EQ(j.Texto(QStringLiteral("EMAIL")), QStringLiteral("contador@exemplo.com.br"));
    EXPECT_EQ(j.Campo(QStringLiteral("DATNASC")).asDateTime().date(), QDate(2001, 5, 17));
    EXPECT_EQ(j.Texto(QStringLiteral("TELEFONE")), QStringLiteral("3133334444"));
    EXPECT_EQ(j.Texto(QStringLiteral("FAX")), QStringLiteral("3133335555"));
    // the CEP's own look-up is back for the next one typed
    j.Campo(QStringLiteral("CEP")).setValue(QStringLiteral("30110001"));
    EXPECT_EQ(consultasDeCEP, 1);
}

TEST_F(DadosPeloCNPJ, NadaRegistradoNadaMuda)
{
    database::DefinirFonteDeCNPJ({});
    TJanelaDeDocumentos &j = digitar(1, {{QStringLiteral("IDENT"), QStringLiteral("Como estava")}});
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(j.Texto(QStringLiteral("CGCCPF")), kCNPJ);
    EXPECT_EQ(j.Texto(QStringLiteral("IDENT")), QStringLiteral("Como estava"));
    EXPECT_TRUE(j.Campo(QStringLiteral("NOMECAD")).isNull());
    // a CNPJ the source does not know
    database::DefinirFonteDeCNPJ([](const QString &, const db::Connection *) { return std::optional<database::DadosDoCNPJ>(); });
    j.Campo(QStringLiteral("CGCCPF")).setValue(QStringLiteral("11444777000161"));
    EXPECT_TRUE(j.Campo(QStringLiteral("NOMECAD")).isNull());
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(DadosPeloCNPJ, UmNomeJaDigitadoPerguntaAntes)
{
    TJanelaDeDocumentos &j = digitar(1, {{QStringLiteral("NOMECAD"), QStringLiteral("Nome digitado")}});
    EXPECT_EQ(perguntas(), QStringList{QString::fromUtf8(perguntaDoNome())});
    EXPECT_EQ(presenter.shown.back().message.defaultButton, ui::ModalResult::No);
    EXPECT_TRUE(conexoes.isEmpty());
    EXPECT_EQ(j.Texto(QStringLiteral("NOMECAD")), QStringLiteral("Nome digitado"));
    EXPECT_TRUE(j.Campo(QStringLiteral("ENDERECO")).isNull());
    presenter.answers << ui::ModalResult::Yes;
    j.Campo(QStringLiteral("CGCCPF")).setValue(kCNPJ);
    EXPECT_EQ(j.Texto(QStringLiteral("NOMECAD")), QStringLiteral("Comércio de Peças Exemplo Ltda"));
}

struct CasoContato {
    const char *nome;
    bool personalizacao27;
    QList<ui::ModalResult> respostas;
    QStringList perguntas;
    const char *email;
    const char *telefone;
    const char *fax;
};

class ContatosPeloCNPJ : public DadosPeloCNPJ, public ::testing::WithParamInterface<CasoContato> {};

TEST_P(ContatosPeloCNPJ, EMailETelefonesDoContadorSoComPermissao)
{
    const CasoContato &c = GetParam();
    DefinirPersonalizacaoCliente(27, c.personalizacao27);
    presenter.answers = c.respostas;
    TJanelaDeDocumentos &j = digitar(1, {{QStringLiteral("EMAIL"), QStringLiteral("vendas@empresa.com.br")},
                                         {QStringLiteral("TELEFONE"), QStringLiteral("3130001000")}});
    EXPECT_EQ(perguntas(), c.perguntas);
    EXPECT_EQ(j.Texto(QStringLiteral("EMAIL")), QString::fromLatin1(c.email));
    EXPECT_EQ(j.Texto(QStringLiteral("TELEFONE")), QString::fromLatin1(c.telefone));
    EXPECT_EQ(j.Texto(QStringLiteral("FAX")), QString::fromLatin1(c.fax));
    EXPECT_EQ(j.Campo(QStringLiteral("DATNASC")).asDateTime().date(), QDate(2001, 5, 17));  // before the phones' question
}

const QString kPerguntaEmail = QString::fromUtf8(
    "O e-mail do cadastro já está preenchido. Muitas vezes o e-mail informado à Receita Federal é do contador e não da empresa. "
    "Deseja substituí-lo assim mesmo?");
const QString kPerguntaTelefones = QString::fromUtf8(
    "Os telefones do cadastro já estão preenchido. Muitas vezes os telefones informados à Receita Federal são do contador e não "
    "da empresa. Deseja substituí-los assim mesmo?");

INSTANTIATE_TEST_SUITE_P(
    Casos, ContatosPeloCNPJ,
    ::testing::Values(
        CasoContato{"SemPersonalizacaoOEMailESubstituido", false, {}, {kPerguntaTelefones}, "contador@exemplo.com.br", "3130001000", ""},
        CasoContato{"ComPersonalizacaoNaoMantem", true, {}, {kPerguntaEmail, kPerguntaTelefones}, "vendas@empresa.com.br", "3130001000", ""},
        CasoContato{"ComPersonalizacaoSimSubstitui", true, {ui::ModalResult::Yes, ui::ModalResult::No}, {kPerguntaEmail, kPerguntaTelefones},
                    "contador@exemplo.com.br", "3130001000", ""},
        CasoContato{"TelefonesSubstituidos", false, {ui::ModalResult::Yes}, {kPerguntaTelefones}, "contador@exemplo.com.br", "3133334444",
                    "3133335555"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(DadosPeloCNPJ, UmaCidadeForaDaTabelaAvisaDepoisDasCopias)
{
    dados.CIDADE = QStringLiteral("Gotham City");
    cadastro(1, {});
    TJanelaDeDocumentos &j = abrir(1);
    j.TabelaEdicao.edit();
    EXPECT_EQ(recusa([&] { j.Campo(QStringLiteral("CGCCPF")).setValue(kCNPJ); }),
              QStringLiteral("O município Gotham City de MG não foi encontrado na tabela de municípios."));
    EXPECT_EQ(j.Texto(QStringLiteral("CGCCPF")), kCNPJ);
    EXPECT_EQ(j.Texto(QStringLiteral("NOMECAD")), QStringLiteral("Comércio de Peças Exemplo Ltda"));
    EXPECT_EQ(j.Texto(QStringLiteral("ENDERECO")), QStringLiteral("Avenida Afonso Pena"));
    EXPECT_EQ(j.Texto(QStringLiteral("ESTADO")), QStringLiteral("MG"));
    EXPECT_TRUE(j.Campo(QStringLiteral("CIDADE")).isNull());
    EXPECT_TRUE(j.Campo(QStringLiteral("EMAIL")).isNull());
    EXPECT_EQ(j.TabelaEdicao.state(), db::DatasetState::Edit);
}

TEST_F(DadosPeloCNPJ, UmaFalhaDaConsultaAvisaENaoCopiaNada)
{
    database::DefinirFonteDeCNPJ([](const QString &, const db::Connection *) -> std::optional<database::DadosDoCNPJ> {
        throw db::Error(QStringLiteral("serviço fora do ar"));
    });
    TJanelaDeDocumentos &j = digitar(1);
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Não foi possível buscar os dados cadastrais.")});
    EXPECT_EQ(j.Texto(QStringLiteral("CGCCPF")), kCNPJ);
    EXPECT_TRUE(j.Campo(QStringLiteral("NOMECAD")).isNull());
}

}
