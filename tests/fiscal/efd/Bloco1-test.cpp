// Block 1's first records from a real company database: 1010's answers across its cut-overs,
// the exports grouped by their data (nulls equal, other branches and periods apart), the fiscal
// credits with their uses, and the card operations as 1600 before 2022 and 1601 from then.
#include "fiscal/efd/blocos/Bloco1.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace bloco_1_teste {

using namespace fiscal::efd;
using namespace arquivo_gerado;

class Bloco1NoArquivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Importadora do Porto', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um', '10', 'Sé', 'Brasil'), "
                 "(8, 'Operadora de Cartões', '22333444000105', '0620005678', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil'), "
                 "(9, 'Intermediadora Nove', '33444555000109', '', 'MG', 'Belo Horizonte', 'Rua C', '3', 'Centro', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, PerfilEFD, AtividadeEFD) values "
                 "('01', 'Loja', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Centro', '30190050', 'Belo Horizonte', 'MG', 'A', '1'), "
                 "('02', 'Depósito', '000272', '1860001230099', 'Avenida João César', '400', 'Industrial', '32210000', 'Belo Horizonte', 'MG', "
                 "'A', '1')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio Exterior Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01'), ('002', 'Depósito', '02')",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, TipoItemEFD) values "
                 "(10, 'Café em grãos', 'UN', '41', '09011110', '0', 0, '00'), (11, 'Café torrado', 'UN', '41', '09012100', '0', 0, '00')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        opcoes.Filial = QStringLiteral("01");
        opcoes.Contabilista = QStringLiteral("8");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    void Executar(const QString &sql, const std::vector<std::pair<QString, QVariant>> &p = {})
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (const auto &[n, v] : p)
            d.paramByName(n).setValue(v);
        d.execSQL();
    }

    TOpcoesEFD Mes(QDate inicio) const
    {
        TOpcoesEFD o = opcoes;
        o.DataIni = inicio;
        o.DataFim = inicio.addMonths(1).addDays(-1);
        return o;
    }

    // The ICMS apuração of the period (the run needs it), with its card rows when told.
    void Apuracao(const TOpcoesEFD &o, int numero, bool cartoes = false)
    {
        Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal) values (:N, :F, :I, :Fim)"),
                 {{QStringLiteral("N"), numero},
                  {QStringLiteral("F"), o.Filial},
                  {QStringLiteral("I"), QDateTime(o.DataIni, QTime(0, 0))},
                  {QStringLiteral("Fim"), QDateTime(o.DataFim, QTime(0, 0))}});
        if (cartoes)
            Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD1600] ([NumApuração], Cadastro, Tot_Credito, Tot_Debito, Intermediario, Tot_VS, "
                                       "Tot_ISS, Tot_Outros) values (:N, 8, 1500.5, 320, 9, 1820.5, 0, 12.3)"),
                     {{QStringLiteral("N"), numero}});
    }

    // Three exports averbated in July 2012: two with the same data (one without a registration
    // date, which is null in both), one of its own; and the same data at the other branch and
    // in another month, which stay out.
    void Exportacoes()
    {
        for (const char *sql : {
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, TipoDocExportacao, DeclaracaoExportacao, DataDeclaracao, NaturezaExportacao, RegistroExportacao, DataRegistro, "
                 "ConhecimentoEmbarque, DataConhecimento, DataAverbacao, TipoConhecimento, PaisDestino) values "
                 "(21, 'Venda', 'S', 7, '001', '01', '2012-07-02 00:00:00', '2012-07-02 00:00:00', 1000, 1000, 'P', 'NFE', 501, '1', '7101', "
                 "'0', '1200012345', '2012-07-03 00:00:00', '0', '120700001', null, 'BL-77', '2012-07-05 00:00:00', '2012-07-10 00:00:00', "
                 "'01', '0249'), "
                 "(22, 'Venda', 'S', 7, '001', '01', '2012-07-04 00:00:00', '2012-07-04 00:00:00', 500, 500, 'P', 'NFE', 502, '1', '7101', "
                 "'0', '1200012345', '2012-07-03 00:00:00', '0', '120700001', null, 'BL-77', '2012-07-05 00:00:00', '2012-07-10 00:00:00', "
                 "'01', '0249'), "
                 "(23, 'Venda', 'S', 7, '001', '01', '2012-07-06 00:00:00', '2012-07-06 00:00:00', 800, 800, 'P', 'NFE', 503, '1', '7101', "
                 "'1', '1200099999', '2012-07-07 00:00:00', '1', '120700009', '2012-07-08 00:00:00', 'BL-78', '2012-07-08 00:00:00', "
                 "'2012-07-09 00:00:00', '02', '0158'), "
                 "(24, 'Venda', 'S', 7, '002', '02', '2012-07-04 00:00:00', '2012-07-04 00:00:00', 900, 900, 'P', 'NFE', 90, '1', '7101', "
                 "'0', '1200012345', '2012-07-03 00:00:00', '0', '120700001', null, 'BL-77', '2012-07-05 00:00:00', '2012-07-10 00:00:00', "
                 "'01', '0249'), "
                 "(25, 'Venda', 'S', 7, '001', '01', '2012-08-04 00:00:00', '2012-08-04 00:00:00', 900, 900, 'P', 'NFE', 504, '1', '7101', "
                 "'0', '1200012345', '2012-07-03 00:00:00', '0', '120700001', null, 'BL-77', '2012-07-05 00:00:00', '2012-08-01 00:00:00', "
                 "'01', '0249')",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS) values (21, 1, 10, 10, 100, '7101', '41'), "
                 "(22, 2, 11, 5, 100, '7101', '41'), (23, 3, 10, 8, 100, '7101', '41'), (23, 4, 11, 1, 0, '7101', '41'), "
                 "(24, 5, 10, 9, 100, '7101', '41'), (25, 6, 10, 9, 100, '7101', '41')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    void Credito(const TOpcoesEFD &o, int id, const QString &filial, QVariant anterior, QVariant apropriado, QVariant recebido)
    {
        Executar(QStringLiteral("insert into EFDICMSCreditosFiscais (ID, Filial, DataInicial, DataFinal, COD_AJ_APUR, SLD_CRED, CRED_APR, "
                                "CRED_RECEB) values (:ID, :F, :I, :Fim, 'MG020001', :S, :A, :R)"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("F"), filial},
                  {QStringLiteral("I"), QDateTime(o.DataIni, QTime(0, 0))},
                  {QStringLiteral("Fim"), QDateTime(o.DataFim, QTime(0, 0))},
                  {QStringLiteral("S"), anterior},
                  {QStringLiteral("A"), apropriado},
                  {QStringLiteral("R"), recebido}});
    }

    QStringList Gerar(const TOpcoesEFD &o)
    {
        const TResultadoEFD r = ExecutarExportacaoEFD(ModuloDados->Empresa, o, nullptr, [](const QStringList &) { return true; });
        EXPECT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        QStringList l;
        for (const QString &x : LinhasDoArquivo(Ler(o.Arquivo)))
            if (x.startsWith(u"|1") || x.startsWith(QStringLiteral("|9900|1")))
                l << x;
        return l;
    }

    // The lines of one record, block 9's count of it apart.
    static QStringList De(const QStringList &linhas, const char *registro)
    {
        QStringList l;
        for (const QString &x : linhas)
            if (x.startsWith(QStringLiteral("|%1|").arg(QString::fromLatin1(registro))))
                l << x;
        return l;
    }

    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
};

// 1010 from July 2012 (nine answers), twelve in 2019, thirteen from 2020; IND_EXP, IND_CCRF and
// IND_CART from the period's rows; nothing before July 2012, also in block 9.
TEST_F(Bloco1NoArquivo, QuestionarioNosCortes)
{
    struct Caso {
        QDate inicio;
        bool cartoes;
        QStringList esperado;
    };
    const Caso casos[] = {
        {QDate(2012, 6, 1), false, {QStringLiteral("|1001|1|"), QStringLiteral("|1990|2|"), QStringLiteral("|9900|1001|1|"), QStringLiteral("|9900|1990|1|")}},
        {QDate(2012, 6, 1), true,
         {QStringLiteral("|1001|0|"), QStringLiteral("|1600|8|1500,5|320|"), QStringLiteral("|1990|3|"), QStringLiteral("|9900|1001|1|"),
          QStringLiteral("|9900|1600|1|"), QStringLiteral("|9900|1990|1|")}},
        {QDate(2019, 5, 1), false, {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|N|N|N|")}},
        {QDate(2020, 3, 1), true, {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"), QStringLiteral("|1600|8|1500,5|320|")}},
        {QDate(2021, 12, 1), true, {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"), QStringLiteral("|1600|8|1500,5|320|")}},
        {QDate(2022, 1, 1), true,
         {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"), QStringLiteral("|1601|8|9|1820,5|0|12,3|")}},
    };
    int numero = 0;
    for (const Caso &c : casos) {
        ++numero;
        const TOpcoesEFD o = Mes(c.inicio);
        Executar(QString::fromUtf8("delete from [ApuraçãoICMSEFD1600]"));
        Executar(QString::fromUtf8("delete from [ApuraçãoICMSEFD]"));
        Apuracao(o, numero, c.cartoes);
        const QStringList l = Gerar(o);
        EXPECT_EQ(l.mid(0, c.esperado.size()), c.esperado) << c.inicio.toString(Qt::ISODate).toStdString() << "\n" << l.join(u'\n').toStdString();
        EXPECT_EQ(l.filter(QStringLiteral("|9900|1010|")).size(), Tem1010(c.inicio) ? 1 : 0);
    }
}

// Exports, a fiscal credit with and one without uses, and the card rows of July 2012, byte for
// byte.
TEST_F(Bloco1NoArquivo, ExportacoesCreditosECartoes)
{
    const TOpcoesEFD o = Mes(QDate(2012, 7, 1));
    Apuracao(o, 1, true);
    Exportacoes();
    Credito(o, 1, QStringLiteral("01"), 100, 50, 0);
    Credito(o, 2, QStringLiteral("01"), 1000, QVariant(), 25.5);
    Credito(o, 3, QStringLiteral("02"), 9, 9, 9); // another branch's
    Executar(QStringLiteral("insert into EFDICMSCreditosFiscaisUtilizados (ID_1200, TIPO_UTIL, NR_DOC, VL_CRED_UTIL, CHV_DOC) values "
                            "(2, '0', '1234', 300, '31120712345678000191550010000005011000005011'), (2, '2', '77', 200.25, null)"));
    const QStringList l = Gerar(o);
    EXPECT_EQ(l.value(1), QStringLiteral("|1010|S|S|N|N|N|N|S|N|N|"));
    EXPECT_EQ(De(l, "1100"),
              (QStringList{QStringLiteral("|1100|1|1200099999|07072012|1|||BL-78|08072012|09072012|02|0158|"),
                           QStringLiteral("|1100|0|1200012345|03072012|0|120700001||BL-77|05072012|10072012|01|0249|")}))
        << "by the day of averbation; the registration only of a declaration (\"0\")";
    EXPECT_EQ(De(l, "1105").size(), 4) << "both documents of one export data, no other branch's or month's";
    EXPECT_TRUE(l.contains(QStringLiteral("|1200|MG020001|100|50|0|0|150|"))) << "no use: nothing used, and no 1210 under it";
    EXPECT_TRUE(l.contains(QStringLiteral("|1200|MG020001|1000|0|25,5|500,25|525,25|")));
    EXPECT_EQ(De(l, "1210"), (QStringList{QStringLiteral("|1210|0|1234|300|"), QStringLiteral("|1210|2|77|200,25|")}))
        << "four fields before 2017";
    CompararComEsperado(Ler(o.Arquivo), "EFDBloco1.txt");
}

TEST_F(Bloco1NoArquivo, UsoComChaveDesde2017)
{
    const TOpcoesEFD o = Mes(QDate(2017, 1, 1));
    Apuracao(o, 1);
    Credito(o, 1, QStringLiteral("01"), 100, 0, 0);
    Executar(QStringLiteral("insert into EFDICMSCreditosFiscaisUtilizados (ID_1200, TIPO_UTIL, NR_DOC, VL_CRED_UTIL, CHV_DOC) values "
                            "(1, '0', '1234', 30, '31170112345678000191550010000005011000005011')"));
    const QStringList l = Gerar(o);
    EXPECT_EQ(De(l, "1200"), QStringList{QStringLiteral("|1200|MG020001|100|0|0|30|70|")});
    EXPECT_EQ(De(l, "1210"), QStringList{QStringLiteral("|1210|0|1234|30|31170112345678000191550010000005011000005011|")});
}

}
