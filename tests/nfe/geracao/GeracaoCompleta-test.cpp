// The whole generation with the program's own builder and component: a sale numbered, its text
// stored with status 1 and written, byte for byte, to a file valid against the layout's schemas;
// the checks refusing a recipient without CNPJ. On both engines.
#include "Repositorio/core/Excecoes.h"
#include "nfe/geracao/GeracaoDaNota.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "database/procedures/Numeracao.h"
#include "support/ModuloConectado.h"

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
                 "(1002, 'Venda', '001', '01', '5102', 'NFE', '1', 11, '2025-03-05 14:07:09', '0', '1')",
                 "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, BasePIS, \"AlíquotaPIS\", "
                 "PIS, CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) values "
                 "(1, 1001, 1, 2, 10.1, '00', 18, 20.2, 3.64, '01', 20.2, 1.65, 0.3333, '01', 20.2, 7.6, 1.5352), "
                 "(2, 1002, 1, 2, 10.1, '00', 18, 20.2, 3.64, '01', 20.2, 1.65, 0.3333, '01', 20.2, 7.6, 1.5352)",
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
    QString pastaNotas;
    std::unique_ptr<ServicoNFe> servico;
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

} // namespace
