// The Domínio export: the service invoices of a period as the pipe-separated file, byte for byte
// against the golden file; the invoices of the city's own issue left out on request; a period
// without invoices writes no file.
#include "Cb/plano/ExportacaoDominio.h"
#include "Repositorio/core/Excecoes.h"
#include "support/ModuloConectado.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ExportacaoDominio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Geral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, CIDADE, ESTADO) values "
                             "(7, 'Oficina', '11222333000144', 'Revo Ruvizozav', 'MG'), (8, 'Consultoria', '55666777000188', 'São Paulo', 'SP')"));
        Geral(QString::fromUtf8("insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Revo Ruvizozav', 'MG')"));
        Geral(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, ModeloDES30) values ('NFS', 'Nota fiscal de serviço', '05'), "
                             "('NF', 'Nota fiscal', null)"));
        Adm(QStringLiteral("update PEMPRESA set CGC = '12345678000190'"));
        Adm(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, CodigoDominio, ESTAB) values ('001', 'Matriz', '77', '000190'), "
                           "('002', 'Obra', '78', '000291')"));
        Adm(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('L01', 'Sede', '001'), ('L02', 'Canteiro', '002')"));
        Adm(QStringLiteral("insert into FORNEC (FORNECEDOR, NotaEmitidaPelaPBH) values (7, 'N'), (8, 'S')"));
        // 900 with two withholdings, 910 without any, 920 of the other branch (its supplier's notes
        // issued by the city) on the last day with a time, 930 after the period
        Adm(QString::fromUtf8(
            "insert into DOCPAG (NUMINT, Tipo, LOCAL, CODDOC, NUMDOC, FORNECEDOR, CODFIS, DATAEMI, DATACOMP, DATENT, VALORLCTO, TOTITENS, "
            "[MotivoNãoRetenção], DespesaPag) values "
            "(900, 'Nota de Serviço', 'L01', 'NFS', 2024123, 7, '101', '2024-03-05 00:00:00', null, '2024-03-06 00:00:00', 1000, 1000, null, null), "
            "(901, 'ISS', 'L01', 'NFS', 1, 7, null, '2024-03-05 00:00:00', null, null, 50, null, null, 900), "
            "(902, 'IRRF', 'L01', 'NFS', 1, 7, null, '2024-03-05 00:00:00', null, null, 18, null, null, 900), "
            "(910, 'Nota de Serviço', 'L01', 'NF', 12345, 8, null, '2024-03-10 00:00:00', '2024-02-29 00:00:00', null, 250.5, 250.5, '02', null), "
            "(920, 'Nota de Serviço', 'L02', 'NF', 2024123456, 8, null, '2024-03-31 10:30:00', null, null, 400, 400, null, null), "
            "(921, 'INSS', 'L02', 'NF', 1, 8, null, '2024-03-31 00:00:00', null, null, 44, null, null, 920), "
            "(930, 'Nota de Serviço', 'L01', 'NF', 555, 7, null, '2024-04-01 00:00:00', null, null, 10, 10, null, null)"));
        Adm(QStringLiteral("insert into DOCPAGIT (NUMINT, QTDE, ValorBrutoSV, BaseSegSocial) values "
                           "(900, 1, 1000, 400), (920, 1, 400, 400)"));
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static void Geral(const QString &sql) { ModuloDados->GeralAdm.execute(sql); }
    static QByteArray Ler(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static ctb::TOpcoesExportacaoDominio Marco(bool semPBH = false) { return {QDate(2024, 3, 1), QDate(2024, 3, 31), semPBH}; }
};

} // namespace

TEST_F(ExportacaoDominio, ArquivoByteAByte)
{
    const QString arquivo = tmp.caminho(QStringLiteral("dominio.txt"));
    ctb::GravarArquivoDominio(arquivo, ctb::LinhasDaExportacaoDominio(Marco()));
    const QByteArray esperado = Ler(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/Cb/plano/dominio/exportacao.txt"));
    ASSERT_FALSE(esperado.isEmpty());
    // the lines first, so a difference reads as text
    EXPECT_EQ(QString::fromLatin1(Ler(arquivo)).split(QStringLiteral("\r\n")), QString::fromLatin1(esperado).split(QStringLiteral("\r\n")));
    EXPECT_EQ(Ler(arquivo), esperado);
}

TEST_F(ExportacaoDominio, FiliaisENotasDaPBHDeixadasDeFora)
{
    const QStringList linhas = ctb::LinhasDaExportacaoDominio(Marco(true));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|77|12345678000190|")));
    // the only supplier of branch 002 has its notes issued by the city, and so has 910's
    EXPECT_FALSE(linhas.contains(QStringLiteral("|78|12345678000291|")));
    EXPECT_EQ(linhas.filter(QStringLiteral("|1000|")).size(), 1) << linhas.join(u'\n').toStdString();
}

// The progress bar is sized before the first step to the steps the run then takes: a branch and
// an invoice each, the invoices of the city's own issue left out with their branch.
TEST_F(ExportacaoDominio, PassosAnunciadosAntesDoPrimeiro)
{
    for (const bool semPBH : {false, true}) {
        SCOPED_TRACE(semPBH);
        int anunciados = -1, dados = 0;
        QStringList fases;
        ctb::LinhasDaExportacaoDominio(
            Marco(semPBH),
            [&](const QString &fase) {
                EXPECT_GE(anunciados, 0) << "a step before the count";
                fases << fase;
                ++dados;
                return true;
            },
            [&](int passos) { anunciados = passos; });
        EXPECT_EQ(anunciados, dados) << fases.join(u'\n').toStdString();
        EXPECT_EQ(dados, semPBH ? 1 + 1 : 2 + 3);
    }
}

TEST_F(ExportacaoDominio, NumeroDoDocumento)
{
    const struct {
        QVariant numero;
        const char *esperado;
    } casos[] = {
        {2024123, "202400000000123"},        // the year, then 123: zeros up to 15
        {20241234, "202400000001234"},
        {12345, "12345"},                    // not beginning with the year
        {2024, "2024"},                      // four characters only
        {qlonglong(202412345678901), "202412345678901"}, // 15: never padded
        {QVariant(), ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ctb::NumeroDoDocumentoDominio(c.numero, QDate(2024, 5, 1)), QString::fromUtf8(c.esperado)) << c.esperado;
}

TEST_F(ExportacaoDominio, PeriodoSemNotasNaoGravaArquivo)
{
    const QString arquivo = tmp.caminho(QStringLiteral("vazio.txt"));
    QString erro;
    try {
        ctb::GravarArquivoDominio(arquivo, ctb::LinhasDaExportacaoDominio({QDate(2023, 1, 1), QDate(2023, 12, 31), false}));
    } catch (const EErro &e) {
        erro = e.Mensagem();
    }
    EXPECT_EQ(erro, QString::fromUtf8("Não há notas de contratação de serviço lançadas no período informado"));
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(ExportacaoDominio, FilialSemCodigoDoDominioRecusada)
{
    Adm(QStringLiteral("update FILIAL set CodigoDominio = null where FILIAL = '002'"));
    QString erro;
    try {
        ctb::LinhasDaExportacaoDominio(Marco());
    } catch (const EErro &e) {
        erro = e.Mensagem();
    }
    EXPECT_EQ(erro, QString::fromUtf8("A filial 002 não tem o código da empresa no sistema Domínio"));
}
