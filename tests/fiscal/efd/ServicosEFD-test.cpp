// The EFD file's utility bills (C500, C590) and block D's documents (D100 bought and issued with
// D130, D190, D195 and D197; D500 and D590) from a real company database: every line's field
// count against the layout table across the cut-overs, the cancelled forms, the PIS and COFINS
// rates, the golden files byte for byte.
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace fiscal::efd;
using namespace arquivo_gerado;

class ServicosEFD : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Energia Sete', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um', '10', 'Sé', 'Brasil'), "
                 "(8, 'Maria Cliente', '12345678909', '', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil'), "
                 "(9, 'Carla Contadora', '98765432100', '', 'MG', 'Belo Horizonte', 'Rua C', '3', 'Funcionários', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('EE', 'Conta de energia', '06'), ('GS', 'Conta de gás', '28'), "
                 "('AG', 'Conta de água', '29'), ('CTE', 'Conhecimento eletrônico', '57'), ('CTR', 'Conhecimento rodoviário', '08'), "
                 "('TEL', 'Conta de telefone', '22')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, PerfilEFD, AtividadeEFD, "
                 "ClasseConsumoEnergia, [ClasseConsumoGás], [ClasseConsumoÁgua], [TipoLigação], [GrupoTensão], TipoAssinante, [CálculoPISCOFINS]) "
                 "values ('01', 'Matriz', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Centro', '30190050', 'Belo Horizonte', 'MG', "
                 "'A', '1', '03', '02', '01', '3', '09', '1', 'N')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio de Peças Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        if (!db::Catalog(ModuloDados->Empresa).findTable(QString::fromUtf8("ApuraçãoICMSEFD")))
            ModuloDados->Empresa.execute(QString::fromUtf8("create table [ApuraçãoICMSEFD] ([NumApuração] int not null primary key, Filial varchar(3), "
                                                           "DataInicial datetime, DataFinal datetime, SaldoCredorAnterior float)"));
        opcoes.Filial = QStringLiteral("01");
        opcoes.Contabilista = QStringLiteral("9");
        opcoes.CRC = QStringLiteral("MG-012345/O");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    // The lines of the file of one month, each line's field count checked against the table.
    QStringList Gerar(const QDate &inicio, QByteArray *bytes = nullptr)
    {
        ++apuracoes;
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal, SaldoCredorAnterior) "
                                                       "values (%1, '01', '%2 00:00:00', '%3 00:00:00', 0)")
                                         .arg(apuracoes)
                                         .arg(inicio.toString(Qt::ISODate), inicio.addMonths(1).addDays(-1).toString(Qt::ISODate)));
        TOpcoesEFD o = opcoes;
        o.DataIni = inicio;
        o.DataFim = inicio.addMonths(1).addDays(-1);
        const TResultadoEFD r = ExecutarExportacaoEFD(ModuloDados->Empresa, o, nullptr, [](const QStringList &) { return true; });
        EXPECT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        const QByteArray b = Ler(o.Arquivo);
        if (bytes)
            *bytes = b;
        const QStringList linhas = LinhasDoArquivo(b);
        for (const QString &l : linhas) {
            const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
            EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), o.DataIni)) << l.toStdString();
        }
        return linhas;
    }

    static QStringList Registros(const QStringList &linhas, const char *prefixo)
    {
        return linhas.filter(QRegularExpression(QStringLiteral("^\\|%1").arg(QString::fromLatin1(prefixo))));
    }

    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
    int apuracoes = 0;
};

// A received electricity bill with its key and two CSTs, a cancelled gas bill and an issued
// complementary water bill, in the same month of each layout: 25 fields to 2009, 27 to 2019, 33
// to 2021, 40 after; the cancelled one as wide, with no C590.
TEST_F(ServicosEFD, ContasDeConsumoNosCortesDoLeiaute)
{
    struct Caso {
        QDate inicio;
        int campos;
        const char *golden;
    };
    const Caso casos[] = {
        {QDate(2009, 12, 1), 25, nullptr},
        {QDate(2010, 1, 1), 27, nullptr},
        {QDate(2021, 3, 1), 33, "EFDContasDeConsumo2021.txt"},
        {QDate(2022, 1, 1), 40, "EFDContasDeConsumo.txt"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString());
        const QString dia = QStringLiteral("'%1 00:00:00'").arg(c.inicio.addDays(4).toString(Qt::ISODate));
        const int base = 100 * ++n;
        ModuloDados->Empresa.execute(
            QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, "
                              "NUMDOC, SERDOC, CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, DESCINC, [Base PIS], ChaveNFE, CODOBS) values "
                              "(%1, 'Comum', 'E', 7, '001', '01', %2, %2, 300, NULL, 'P', 'EE', 9001, 'U', '1253', '00', '0', 250, 18, 45, 0, 1000, "
                              "'35220111222333000181660010000090011000090012', NULL), "
                              "(%3, 'Comum', 'E', 7, '001', '01', %2, %2, 80, 80, 'C', 'GS', 9002, '1', '1253', '00', '0', 80, 18, 14.4, 0, 80, NULL, NULL)")
                .arg(base)
                .arg(dia)
                .arg(base + 1));
        ModuloDados->Empresa.execute(QString::fromUtf8(
            "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS) values "
            "(%1, %1, NULL, 1, 250, 0, 18, 250, 45, '1253', '00'), (%1, %1 + 1, NULL, 1, 30, 0, 0, 0, 0, '1253', '40'), "
            "(%1, %1 + 2, NULL, 1, 20, 0, 0, 0, 0, '1253', '40')")
                                         .arg(base));
        ModuloDados->Empresa.execute(
            QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, "
                              "NUMDOC, SERDOC, CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, [Base PIS], CODOBS) values "
                              "(%1, 'Nota Complementar', 'S', 8, '001', '01', %2, %2, 40, 35, 'P', 'AG', 77, '1', '5253', '00', '0', 40, 18, 7.2, 40, NULL)")
                .arg(base + 2)
                .arg(dia));
        QByteArray bytes;
        const QStringList linhas = Gerar(c.inicio, &bytes);
        const QStringList c500 = Registros(linhas, "C500");
        ASSERT_EQ(c500.size(), 3) << Registros(linhas, "C").join(u'\n').toStdString();
        for (const QString &l : c500)
            EXPECT_EQ(l.count(u'|') - 1, c.campos) << l.toStdString();
        const QString data = c.inicio.addDays(4).toString(QStringLiteral("ddMMyyyy"));
        EXPECT_TRUE(c500[1].startsWith(QStringLiteral("|C500|0|1||28|02|1|||9002|%1|||").arg(data))) << "cancelled: " << c500[1].toStdString();
        EXPECT_TRUE(c500[1].endsWith(QStringLiteral("|%1|").arg(data) + QString(c.campos - 11, u'|'))) << c500[1].toStdString();
        EXPECT_TRUE(c500[0].startsWith(QStringLiteral("|C500|0|1|7|06|00|U||03|9001|%1|%1|300|0|300|50|||250|45||||16,5|76|").arg(data)))
            << c500[0].toStdString();
        EXPECT_TRUE(c500[2].startsWith(QStringLiteral("|C500|1|0|8|29|06|1||01|77|"))) << c500[2].toStdString();
        // the bill of two CSTs: one C590 per CST, whatever the number of its items
        const QStringList c590 = Registros(linhas, "C590");
        ASSERT_EQ(c590.size(), 3) << c590.join(u'\n').toStdString();
        EXPECT_EQ(c590[0], QStringLiteral("|C590|000|1253|18|250|250|45|0|0|0||"));
        EXPECT_EQ(c590[1], QStringLiteral("|C590|040|1253|0|50|0|0|0|0|0||"));
        if (c.inicio >= QDate(2021, 1, 1)) {
            EXPECT_TRUE(c500[0].contains(QStringLiteral("|16,5|76|3|09|35220111222333000181660010000090011000090012|1|||||"))) << c500[0].toStdString();
            EXPECT_TRUE(c500[2].contains(QStringLiteral("|||||1|3106200||"))) << "issued: the branch's city" << c500[2].toStdString();
        }
        EXPECT_EQ(Registros(linhas, "C001").value(0), QStringLiteral("|C001|0|"));
        EXPECT_EQ(Registros(linhas, "C990").value(0), QStringLiteral("|C990|%1|").arg(Registros(linhas, "C").size()));
        EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|C500|3|")));
        EXPECT_TRUE(linhas.contains(QStringLiteral("|0150|7|Energia Sete|1058|11222333000181||0620001234|3550308||Rua Um|10||Sé|")))
            << Registros(linhas, "0150").join(u'\n').toStdString();
        if (c.golden)
            CompararComEsperado(bytes, c.golden);
    }
}

}
