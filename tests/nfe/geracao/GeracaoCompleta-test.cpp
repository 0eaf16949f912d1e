// The whole generation with the program's own builder and component: a sale numbered, its text
// stored with status 1 and written, byte for byte, to a file valid against the layout's schemas;
// the checks refusing a recipient without CNPJ; a failure in the third item's ICMS that leaves
// everything as it was; two workstations generating at once. On both engines.
#include "Repositorio/core/Excecoes.h"
#include "nfe/geracao/GeracaoDaNota.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "database/procedures/Numeracao.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>

namespace {

using namespace nfe;

class GeracaoCompleta : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // the records' keys come from the program's numbering procedures
        database::RegistrarProcedimentosDeNumeracao();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        pastaNotas = tmp.caminho(QStringLiteral("notas"));
        QDir().mkpath(pastaNotas);
        for (const char *sql : {
                 "delete from Estados where Estado = 'SP'",
                 "insert into Estados (Estado, Nome) values ('SP', 'São Paulo')",
                 "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3550308, 'São Paulo', 'SP')",
                 "insert into \"País\" (\"Código\", Nome) values (1058, 'Brasil')",
                 "insert into CODFIS (CODFIS, DESCCOD) values ('5102', 'Venda de mercadoria adquirida de terceiros')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, PAIS) values "
                 "(10, 'Silva & Filhos Ltda', '11222333000181', '110042490114', 'Avenida Paulista', '1000', 'Bela Vista', 'São Paulo', 'SP', "
                 "'01310100', 'Brasil'), (11, 'Sem Documento', null, null, 'Rua A', '1', 'Centro', 'São Paulo', 'SP', '01310100', 'Brasil')",
             })
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, AmbienteNFe20, "
                 "OptanteSimplesNacional, NumeroNFE, \"TipoImpressãoDANFE\", TELEFONE) values ('01', 'Tessela Comércio Ltda', '000191', '12345678', "
                 "'110042490115', 'Rua Augusta', '1500', 'Consolação', '01304001', 'São Paulo', 'SP', '2', 'N', 120, '1', '1132100000')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01')",
                 "insert into CLIENTE (CLIENTE, CONTICMS) values (10, 'S'), (11, 'S')",
                 "insert into REF (Numref, Ident, Unidade, Codipi, Origem, EnquadramentoIPI) values (1, 'Parafuso sextavado', 'UN', '73181500', '0', '999')",
                 "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, CLIENTE, DATAEMI, indFinal, IndPres) values "
                 "(1001, 'Venda', '001', '01', '5102', 'NFE', '1', 10, '2025-03-05 14:07:09', '0', '1'), "
                 "(1002, 'Venda', '001', '01', '5102', 'NFE', '1', 11, '2025-03-05 14:07:09', '0', '1'), "
                 "(1003, 'Venda', '001', '01', '5102', 'NFE', '1', 10, '2025-03-06 09:30:00', '0', '1')",
                 "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, BasePIS, \"AlíquotaPIS\", "
                 "PIS, CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) values "
                 "(1, 1001, 1, 2, 10.1, '00', 18, 20.2, 3.64, '01', 20.2, 1.65, 0.3333, '01', 20.2, 7.6, 1.5352), "
                 "(2, 1002, 1, 2, 10.1, '00', 18, 20.2, 3.64, '01', 20.2, 1.65, 0.3333, '01', 20.2, 7.6, 1.5352), "
                 "(3, 1003, 1, 1, 10, '00', 18, 10, 1.8, '07', null, null, null, '07', null, null, null), "
                 "(4, 1003, 1, 3, 10, '00', 18, 10, 1.8, '07', null, null, null, '07', null, null, null), "
                 "(5, 1003, 1, 5, 10, '00', 18, 10, 1.8, '07', null, null, null, '07', null, null, null)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set [DiretórioNãoAssinadas20] = '%1'").arg(pastaNotas));
        servico = CriarServicoNFeReal();
    }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    BalcaoDaNota Balcao() const
    {
        BalcaoDaNota b;
        b.Filial = QStringLiteral("01");
        b.ContadorDaFilial = 120;
        b.NumerarNotas = true;
        b.PastaDaGeracao = pastaNotas;
        return b;
    }
    static LinhaDaLista Linha(qint64 numint)
    {
        LinhaDaLista l;
        l.NUMINT = numint;
        l.Tipo = QStringLiteral("Venda");
        l.StatusInterno = QStringLiteral("0");
        l.Contigencia = QStringLiteral("N");
        return l;
    }
    ChamadasDaGeracao Chamadas()
    {
        ChamadasDaGeracao c;
        c.Montar = MontadorComValidacao({false, QStringLiteral("01"), {}});
        c.Preparar = [this](const QString &xml) { return servico->PrepararXML(xml); };
        return c;
    }
    void TearDown() override
    {
        outra.reset();
        outraGeral.reset();
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }
    // A second workstation: its own login and its own connection to the company.
    db::Connection &OutraEstacao()
    {
        login = QStringLiteral("estacao_nfe_completa_%1").arg(QCoreApplication::applicationPid());
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        // its general database too, which the builder reads the CFOPs and registrations from
        QString geral = ModuloDados->Geral.connectionString();
        DefinirValorConexao(geral, QStringLiteral("User ID"), login);
        DefinirValorConexao(geral, QStringLiteral("Password"), senha);
        outraGeral = std::make_unique<db::Connection>(QStringLiteral("OutraEstacaoGeral"));
        outraGeral->setConnectionString(geral);
        outraGeral->open();
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(conexao);
        outra->open();
        return *outra;
    }
    QString pastaNotas, login;
    std::unique_ptr<ServicoNFe> servico;
    std::unique_ptr<db::Connection> outraGeral, outra;
};

TEST_F(GeracaoCompleta, VendaNumeradaGravadaEValida)
{
    BalcaoDaNota b = Balcao();
    const ResultadoDaGeracao r = GerarNota(ModuloDados->Empresa, b, Linha(1001), false, Chamadas());
    EXPECT_EQ(r.Numero, 120);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 121);
    const QString chave = Valor(QStringLiteral("select Chave from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe)).toString();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(25, 9), QStringLiteral("000000120")) << "the number in the key";
    QFile f(r.Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.Arquivo.toStdString();
    const QByteArray arquivo = f.readAll();
    EXPECT_EQ(r.Arquivo, pastaNotas + QDir::separator() + chave.left(43) + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(arquivo, Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE")).toString().toUtf8());
    EXPECT_TRUE(arquivo.contains("<nNF>120</nNF>"));
    EXPECT_TRUE(arquivo.contains("<xLgr>Avenida Paulista</xLgr>"));
    EXPECT_TRUE(ValidarNfeNaoAssinada(arquivo).isEmpty()) << ValidarNfeNaoAssinada(arquivo).join(u'\n').toStdString();
}

TEST_F(GeracaoCompleta, DestinatarioSemCNPJNaoGeraNemNumera)
{
    BalcaoDaNota b = Balcao();
    try {
        GerarNota(ModuloDados->Empresa, b, Linha(1002), false, Chamadas());
        ADD_FAILURE() << "generated";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O cadastro do destinatário não possui CNPJ ou CPF informado. Favor corrigir em Cadastro / Pessoa / "
                                                  "Edição, e retornar para gerar a NFe."));
    }
    EXPECT_TRUE(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1002")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 120);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 0);
    EXPECT_TRUE(QDir(pastaNotas).entryList(QDir::Files).isEmpty());
}

// The third item's ICMS fails while the text is built: the refusal names the item, and the
// counter, the document's number and link, the record and the folder stay as they were; with the
// failure gone the same document generates whole.
TEST_F(GeracaoCompleta, FalhaNoIcmsDoTerceiroItemNaoDeixaNada)
{
    RegistrarEscritorDoItem(ordem::ICMS + 1, QStringLiteral("falha-no-icms"), [](EstadoDoConstrutor &e) {
        if (e.NumeroDoItem == 3)
            throw std::runtime_error("alíquota interna não encontrada");
    });
    BalcaoDaNota b = Balcao();
    try {
        GerarNota(ModuloDados->Empresa, b, Linha(1003), false, Chamadas());
        ADD_FAILURE() << "generated";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Erro na geração do XML no item 3 (produto 1), grupo falha-no-icms: alíquota interna não encontrada"));
    }
    RemoverEscritorDoItem(QStringLiteral("falha-no-icms"));
    EXPECT_TRUE(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1003")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select ID_DADOSNFE20 from DOCREC where NUMINT = 1003")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 120);
    EXPECT_EQ(b.ContadorDaFilial, 120);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), 0);
    EXPECT_TRUE(QDir(pastaNotas).entryList(QDir::Files).isEmpty());
    const ResultadoDaGeracao r = GerarNota(ModuloDados->Empresa, b, Linha(1003), false, Chamadas());
    EXPECT_EQ(r.Numero, 120);
    EXPECT_EQ(r.Xml.count("<det nItem="), 3);
}

// Two workstations, each having read the counter at 120, generate two whole invoices: each
// takes its own number, and each record and file holds its own document's text, as it read it.
TEST_F(GeracaoCompleta, DuasEstacoesGeramNotasCompletasCadaUmaComASua)
{
    db::Connection &segunda = OutraEstacao();
    BalcaoDaNota a = Balcao(), b = Balcao();
    const ResultadoDaGeracao ra = GerarNota(ModuloDados->Empresa, a, Linha(1001), false, Chamadas());
    const ResultadoDaGeracao rb = GerarNota(segunda, b, Linha(1003), false, Chamadas());
    EXPECT_EQ(ra.Numero, 120);
    EXPECT_EQ(rb.Numero, 121);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 122);
    const struct {
        const ResultadoDaGeracao &Resultado;
        qint64 Numint;
        const char *Numero, *Itens;
    } notas[] = {{ra, 1001, "<nNF>120</nNF>", "<qCom>2.0000</qCom>"}, {rb, 1003, "<nNF>121</nNF>", "<qCom>5.0000</qCom>"}};
    for (const auto &n : notas) {
        SCOPED_TRACE(n.Numint);
        const QByteArray gravado = Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE where ID_DadosNFE = %1").arg(n.Resultado.IdDadosNfe)).toString().toUtf8();
        EXPECT_EQ(gravado, n.Resultado.Xml);
        QFile f(n.Resultado.Arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n.Resultado.Arquivo.toStdString();
        EXPECT_EQ(f.readAll(), gravado);
        EXPECT_TRUE(gravado.contains(n.Numero));
        EXPECT_TRUE(gravado.contains(n.Itens));
        EXPECT_EQ(Valor(QStringLiteral("select ID_DADOSNFE20 from DOCREC where NUMINT = %1").arg(n.Numint)).toLongLong(), n.Resultado.IdDadosNfe);
        EXPECT_TRUE(ValidarNfeNaoAssinada(gravado).isEmpty()) << ValidarNfeNaoAssinada(gravado).join(u'\n').toStdString();
    }
    EXPECT_FALSE(rb.Xml.contains("<qCom>2.0000</qCom>"));
    EXPECT_EQ(QDir(pastaNotas).entryList(QDir::Files).size(), 2);
}

} // namespace
