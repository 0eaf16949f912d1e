// The accounting book (ECD) from a real company database: its tables and checks apart from any
// run, the months of a period, the account levels of the database, the file byte for byte at the
// layouts' turning dates, the 2013 generation, and runs that fail, are cancelled or run side by side.
#include "fiscal/ecd/GeracaoECD.h"
#include "fiscal/ecd/ImportacaoPlanoReferencial.h"
#include "fiscal/ecd/JanelaExportacaoECD.h"
#include "fiscal/ecd/JanelaImportacaoPlanoReferencial.h"
#include <QRadioButton>
#include <QSpinBox>
#include "Repositorio/core/Texto.h"
#include "fiscal/ecd/TabelasECD.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

namespace teste_ecd {

using namespace fiscal::ecd;
using namespace arquivo_gerado;

TEST(TabelasECD, ListasDasDuasGeracoes)
{
    EXPECT_EQ(QualificacoesECD(TGeracaoDoLivro::De2014).size(), 17u);
    EXPECT_EQ(QualificacoesECD(TGeracaoDoLivro::De2013).size(), 15u);
    for (const TQualificacaoECD &q : QualificacoesECD(TGeracaoDoLivro::De2013))
        EXPECT_TRUE(q.Tipo != 910 && q.Tipo != 920) << q.Tipo;
    EXPECT_EQ(QString::fromUtf8(QualificacoesECD(TGeracaoDoLivro::De2014).back().Descricao), QStringLiteral("Outros"));
    const std::pair<const QStringList *, qsizetype> combos[] = {
        {&ItensDaFinalidade(), 4}, {&ItensDaSituacaoInicio(), 5}, {&ItensDoPorte(), 2},
        {&ItensDaSituacaoEspecial(), 6}, {&ItensDaApuracao(), 2}, {&ItensDoTipoECD(), 3},
    };
    for (const auto &[itens, n] : combos)
        EXPECT_EQ(itens->size(), n) << itens->first().toStdString();
    EXPECT_EQ(CodigoDoItem(ItensDaSituacaoEspecial().first()), QString());
    EXPECT_EQ(CodigoDoItem(ItensDaFinalidade().at(3)), QStringLiteral("3"));
    EXPECT_EQ(CodigoDoItem(ItensDoTipoECD().at(2)), QStringLiteral("2"));
    EXPECT_EQ(ChavesDasOpcoesECD(TGeracaoDoLivro::De2014).size(), 30);
    EXPECT_EQ(ChavesDasOpcoesECD(TGeracaoDoLivro::De2013).size(), 28);
    EXPECT_TRUE(ChavesDasOpcoesECD(TGeracaoDoLivro::De2013).contains(QStringLiteral("edtAuditor->Text")));
    EXPECT_FALSE(ChavesDasOpcoesECD(TGeracaoDoLivro::De2013).contains(QStringLiteral("edtSCP->Text")));
    const QStringList &r = RegistrosDo9900ECD(TGeracaoDoLivro::De2014);
    EXPECT_EQ(r.size(), 28);
    EXPECT_EQ(r.first(), QStringLiteral("0000"));
    EXPECT_EQ(r.last(), QStringLiteral("9001"));
    EXPECT_EQ(RegistrosDo9900ECD(TGeracaoDoLivro::De2013).size(), 26);
    EXPECT_FALSE(RegistrosDo9900ECD(TGeracaoDoLivro::De2013).contains(QStringLiteral("I053")));
}

TEST(TabelasECD, LeiauteENivelDaConta)
{
    const std::pair<QDate, const char *> leiautes[] = {
        {QDate(2013, 12, 31), "2.00"}, {QDate(2014, 1, 1), "3.00"}, {QDate(2014, 12, 31), "3.00"}, {QDate(2015, 1, 1), "4.00"},
        {QDate(2017, 6, 1), "6.00"},   {QDate(2018, 1, 1), "7.00"}, {QDate(2019, 1, 1), "8.00"},   {QDate(2020, 1, 1), "9.00"},
        {QDate(2026, 3, 1), "9.00"},
    };
    for (const auto &[inicio, codigo] : leiautes)
        EXPECT_EQ(CodigoDoLeiauteECD(inicio), QString::fromLatin1(codigo)) << inicio.toString(Qt::ISODate).toStdString();
    const std::tuple<const char *, const char *, int> niveis[] = {
        {"1", "X.X.XX", 1}, {"10", "X.X.XX", 2}, {"1010", "X.X.XX", 3}, {"101", "X.X.XX", 3},
        {" 1 ", "X.X.XX", 1}, {"1010", "", 1}, {"101099", "X.X.XX", 3}, {"12", "XX.XX", 1},
    };
    for (const auto &[conta, mascara, nivel] : niveis)
        EXPECT_EQ(NivelDaConta(QString::fromLatin1(conta), QString::fromLatin1(mascara)), nivel) << conta << " " << mascara;
}

TEST(TabelasECD, MesesDoPeriodoESomaDoMes)
{
    const std::vector<TMesECD> m = MesesDoPeriodo(QDate(2015, 3, 15), QDate(2015, 5, 20));
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Ini, QDate(2015, 3, 15));
    EXPECT_EQ(m[0].Fim, QDate(2015, 3, 31));
    EXPECT_EQ(m[1].Ini, QDate(2015, 4, 1));
    EXPECT_EQ(m[1].Fim, QDate(2015, 4, 30));
    EXPECT_EQ(m[2].Ini, QDate(2015, 5, 1));
    EXPECT_EQ(m[2].Fim, QDate(2015, 5, 20));
    const std::vector<TMesECD> um = MesesDoPeriodo(QDate(2016, 2, 29), QDate(2016, 2, 29));
    ASSERT_EQ(um.size(), 1u);
    EXPECT_EQ(um[0].Ini, um[0].Fim);
    EXPECT_THROW(MesesDoPeriodo(QDate(2016, 3, 1), QDate(2016, 2, 29)), EErro);
    const std::pair<double, bool> somas[] = {{0.01, true}, {-0.01, true}, {0.0000004, false}, {-0.0000004, false}, {0.0, false}, {0.000001, true}};
    for (const auto &[soma, desbalanceada] : somas)
        EXPECT_EQ(SomaDoMesDesbalanceada(soma), desbalanceada) << soma;
}

TOpcoesECD OpcoesCompletas()
{
    TOpcoesECD o;
    o.DataIni = QDate(2015, 1, 1);
    o.DataFim = QDate(2015, 2, 28);
    o.Arquivo = QStringLiteral("/tmp/ECD.txt");
    o.Natureza = QString::fromUtf8("Diário Geral");
    o.NIRE = QStringLiteral("31200012345");
    o.Ordem = 3;
    o.Arquivamento = QDate(2010, 5, 20);
    o.Encerramento = QDate(2015, 12, 31);
    o.Contabilista = QStringLiteral("22");
    o.CRC = QStringLiteral("MG-012345/O");
    o.UF = QStringLiteral("MG");
    o.Validade = QDate(2026, 12, 31);
    o.Sequencial = QStringLiteral("MG/2014/001");
    o.Responsavel = QStringLiteral("21");
    o.Tipo = QStringLiteral("205");
    o.DescTipo = QStringLiteral("Administrador");
    return o;
}

TEST(TabelasECD, VerificacoesNaOrdemDaJanela)
{
    GerarDemonstrativoECD() = nullptr;
    const struct {
        std::function<void(TOpcoesECD &)> mudar;
        const char *mensagem;
    } casos[] = {
        {[](TOpcoesECD &) {}, ""},
        {[](TOpcoesECD &o) { o.DataIni = QDate(2013, 1, 1); }, ""},
        {[](TOpcoesECD &o) { o.DataIni = QDate(); o.Natureza.clear(); }, "Data inicial e data final devem ser informadas."},
        {[](TOpcoesECD &o) { o.DataIni = QDate(2012, 12, 31); o.Natureza.clear(); }, "Data inicial e data final devem ser posteriores a 01/01/2013."},
        {[](TOpcoesECD &o) { o.Natureza.clear(); o.NIRE.clear(); }, "É obrigatório informar a natureza do livro."},
        {[](TOpcoesECD &o) { o.NIRE.clear(); o.Arquivamento = QDate(); }, "É obrigatório informar o NIRE."},
        {[](TOpcoesECD &o) { o.Arquivamento = QDate(); o.Encerramento = QDate(); }, "É obrigatório informar a data de arquivamento do livro."},
        {[](TOpcoesECD &o) { o.Encerramento = QDate(); o.GerarBalanco = true; o.Nivel = 0; }, "É obrigatório informar a data de encerramento do exercício."},
        {[](TOpcoesECD &o) { o.GerarBalanco = true; o.Nivel = 0; o.GerarDemonstrativo = true; }, "O nível do balanço deve ser maior que zero."},
        {[](TOpcoesECD &o) { o.Nivel = 0; }, ""},
        {[](TOpcoesECD &o) { o.GerarDemonstrativo = true; o.CRC.clear(); }, "Para gerar o demonstrativo é preciso escolher um modelo existente."},
        {[](TOpcoesECD &o) { o.GerarDemonstrativo = true; o.Modelo = QStringLiteral("DRE"); o.CRC.clear(); },
         "O demonstrativo de resultados ainda não faz parte do programa"},
        {[](TOpcoesECD &o) { o.Validade = QDate(); o.Tipo.clear(); }, "É obrigatório informar todos os dados do contabilista."},
        {[](TOpcoesECD &o) { o.Tipo.clear(); o.TipoECD = QStringLiteral("2"); }, "É obrigatório informar o responsável legal e seu tipo."},
        {[](TOpcoesECD &o) { o.TipoECD = QStringLiteral("2"); o.Arquivo.clear(); },
         "É obrigatório informar uma SCP quando o tipo de ECD for 2 'ECD da SCP'."},
        {[](TOpcoesECD &o) { o.TipoECD = QStringLiteral("2"); o.SCP = QStringLiteral("7"); }, ""},
        {[](TOpcoesECD &o) { o.Arquivo.clear(); }, "O caminho e nome do arquivo deve ser informado."},
    };
    for (const auto &c : casos) {
        TOpcoesECD o = OpcoesCompletas();
        c.mudar(o);
        EXPECT_EQ(VerificarOpcoesECD(o), QString::fromUtf8(c.mensagem)) << c.mensagem;
    }
    // the 2013 window checks only the dates and the file
    TOpcoesECD o;
    o.Geracao = TGeracaoDoLivro::De2013;
    o.DataIni = QDate(2013, 1, 1);
    o.DataFim = QDate(2013, 12, 31);
    o.Arquivo = QStringLiteral("/tmp/ECD.txt");
    EXPECT_EQ(VerificarOpcoesECD(o), QString());
    o.DataFim = QDate(2012, 12, 31);
    EXPECT_EQ(VerificarOpcoesECD(o), QString::fromUtf8("Data inicial e data final devem ser posteriores a 01/01/2013."));
    o.DataFim = QDate();
    EXPECT_EQ(VerificarOpcoesECD(o), QString::fromUtf8("Data inicial, data final e o nome do arquivo devem ser informados"));
}

class ExportacaoECD : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GerarDemonstrativoECD() = nullptr;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, EMAIL, TELEFONE) values "
                 "(21, 'Rui Responsável', '12345678909', 'rui@exemplo.com.br', '3132221111'), "
                 "(22, 'Carla Contadora', '98765432100', 'carla@exemplo.com.br', '3132220000'), "
                 "(7, 'Fornecedora Sete', '11222333000181', NULL, NULL)",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        for (const char *sql : {
                 "update FILIAL set [InscriçãoMunicipal] = '1234567'",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio de Peças Ltda', ESTADO = 'MG', "
                 "INSCRICAO = '0623079040081', CIDADE = 'Belo Horizonte'",
                 "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2014-01-01', 'X.X.XX')",
                 "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, ContaReferencial, A01_SDOINI, "
                 "ContaCorrelata, GrupoSubConta) values "
                 "(1, '1', 'Ativo', 'D', 'S', '01', NULL, NULL, NULL, NULL), "
                 "(1, '11', 'Ativo circulante', 'D', 'S', '01', NULL, NULL, NULL, NULL), "
                 "(1, '1101', 'Caixa geral  ', 'D', 'A', '01', '1.01.01.01.00', 500, NULL, NULL), "
                 "(1, '1102', 'Bancos', 'D', 'A', '01', NULL, NULL, NULL, NULL), "
                 "(1, '2', 'Passivo', 'C', 'S', '02', NULL, NULL, NULL, NULL), "
                 "(1, '21', 'Passivo circulante', 'C', 'S', '02', NULL, NULL, NULL, NULL), "
                 "(1, '2101', 'Fornecedores', 'C', 'A', '02', '2.01.01.03.01', -500, NULL, NULL), "
                 "(1, '2102', 'Fornecedores - ajuste', 'C', 'A', '02', NULL, NULL, '2101', '02'), "
                 "(1, '2201', 'Lucros acumulados', 'C', 'A', '03', NULL, NULL, NULL, NULL), "
                 "(1, '3', 'Resultado', 'C', 'S', '04', NULL, NULL, NULL, NULL), "
                 "(1, '3101', 'Vendas', 'C', 'A', '04', '3.01.01.01.01', NULL, NULL, NULL), "
                 "(1, '3201', 'Despesas gerais', 'D', 'A', '04', NULL, NULL, NULL, NULL), "
                 "(1, '9101', 'Conta sem natureza', 'D', 'A', '00', NULL, NULL, NULL, NULL)",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Vendas'), ('03', 'Sem uso')",
                 "insert into LCBA2Hdr (NUMLCT, Data, SCP, Tipo, Fechamento) values "
                 "(1, '2014-12-31 00:00:00', NULL, 'Comum', 'N'), (2, '2015-01-10 00:00:00', 0, 'Provisão', 'N'), (3, '2015-01-20 00:00:00', NULL, 'Comum', NULL), "
                 "(4, '2015-12-31 00:00:00', NULL, 'Comum', 'S'), (5, '2016-01-05 00:00:00', NULL, 'Comum', 'N'), (6, '2018-01-15 00:00:00', NULL, 'Comum', 'N'), "
                 "(7, '2019-01-15 00:00:00', NULL, 'Comum', 'N'), (8, '2015-01-12 00:00:00', 7, 'Comum', 'N')",
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, CONTACC, NUMPLC) values "
                 "(1, '1101', 'D', 100, 'Venda à vista|balcão', NULL, '01', 1), (1, '3101', 'C', 100, 'Venda à vista|balcão', NULL, '02', 1), "
                 "(2, '3201', 'D', 40, 'Serviço de limpeza', 7, '01', 1), (2, '2101', 'C', 40, 'Serviço de limpeza', 7, NULL, 1), "
                 "(3, '2101', 'D', 40, NULL, NULL, NULL, 1), (3, '1102', 'C', 40, NULL, NULL, NULL, 1), "
                 "(4, '3101', 'D', 100, 'Encerramento', NULL, NULL, 1), (4, '3201', 'C', 40, 'Encerramento', NULL, NULL, 1), "
                 "(4, '2201', 'C', 60, 'Encerramento', NULL, NULL, 1), "
                 "(5, '1102', 'D', 200, 'Depósito', NULL, NULL, 1), (5, '1101', 'C', 200, 'Depósito', NULL, NULL, 1), "
                 "(6, '1101', 'D', 10.5, 'Venda', NULL, '02', 1), (6, '3101', 'C', 10.5, 'Venda', NULL, '02', 1), "
                 "(7, '1101', 'D', 0.05, 'Venda', NULL, '02', 1), (7, '3101', 'C', 0.05, 'Venda', NULL, '02', 1), "
                 "(8, '1101', 'D', 999, 'Da parceria', NULL, NULL, 1), (8, '3101', 'C', 999, 'Da parceria', NULL, NULL, 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        opcoes = OpcoesCompletas();
        opcoes.Arquivo = pasta.filePath(QStringLiteral("ECD.TXT"));
    }

    TResultadoECD Gerar(const TOpcoesECD &o, TAcompanhamentoECD *a = nullptr)
    {
        return ExecutarExportacaoECD(ModuloDados->EmpresaAdm, o, a);
    }

    static QString Campo(const QStringList &linhas, const QString &registro, int campo)
    {
        for (const QString &l : linhas)
            if (l.startsWith(u'|' + registro + u'|'))
                return l.split(u'|').value(campo + 1);
        return QStringLiteral("<sem %1>").arg(registro);
    }

    QTemporaryDir pasta;
    TOpcoesECD opcoes;
};

TEST_F(ExportacaoECD, NivelEContaSuperiorDoBanco)
{
    for (const auto &[conta, nivel, pai] : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"1101", 3, "11"}, {"11", 2, "1"}, {"1", 1, ""}, {"3201", 3, "3"}}) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select Nivel, Pai from dbo.ObterNivelContaContabil(:Conta, 1)"));
        d.paramByName(QStringLiteral("Conta")).setValue(QString::fromLatin1(conta));
        d.open();
        ASSERT_FALSE(d.eof()) << conta;
        EXPECT_EQ(d.field(0).asInteger(), nivel) << conta;
        EXPECT_EQ(d.field(1).asString(), QString::fromLatin1(pai)) << conta;
        d.next();
        EXPECT_TRUE(d.eof()) << "one row";
    }
}

// The file at the layouts' turning dates: the 0000 fields from 2015 and 2016, the old NIRE up to
// 30/12/2015, I200's last field from 2018, I051 without its code and layout 8.00 from 2019, the
// company's J930 after 2015; I030 and J900 carry the 9999 count.
TEST_F(ExportacaoECD, ArquivoNasDatasDosLeiautes)
{
    const struct {
        QDate ini, fim;
        bool balanco;
        const char *golden;
    } casos[] = {
        {QDate(2014, 12, 31), QDate(2015, 1, 31), false, "ECD20141231.txt"},
        {QDate(2015, 1, 1), QDate(2015, 2, 28), true, "ECD20150101.txt"},
        {QDate(2015, 12, 31), QDate(2016, 1, 31), false, "ECD20151231.txt"},
        {QDate(2018, 1, 1), QDate(2018, 1, 31), false, "ECD20180101.txt"},
        {QDate(2019, 1, 1), QDate(2019, 1, 31), true, "ECD20190101.txt"},
    };
    for (const auto &c : casos) {
        TOpcoesECD o = opcoes;
        o.DataIni = c.ini;
        o.DataFim = c.fim;
        o.Encerramento = QDate(c.fim.year(), 12, 31);
        o.GerarBalanco = c.balanco;
        o.Hash = QStringLiteral("ABC");
        o.NireOriginal = QStringLiteral("31200099999");
        const TResultadoECD r = Gerar(o);
        ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
        const QByteArray bytes = Ler(o.Arquivo);
        CompararComEsperado(bytes, c.golden);
        const QStringList linhas = LinhasDoArquivo(bytes);
        const QString total = Campo(linhas, QStringLiteral("9999"), 1);
        EXPECT_EQ(total.toInt(), linhas.size()) << c.golden;
        EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 4), total.rightJustified(10, u'0')) << c.golden;
        EXPECT_EQ(Campo(linhas, QStringLiteral("J900"), 5), total.rightJustified(10, u'0')) << c.golden;
        // the balance sheet at detail level 2: its level-3 accounts stay out, balance or not
        EXPECT_EQ(std::count_if(linhas.begin(), linhas.end(), [](const QString &l) { return l.startsWith(QStringLiteral("|J100|")); }),
                  c.balanco ? 4 : 0)
            << c.golden;
        EXPECT_TRUE(linhas.filter(QStringLiteral("|J100|1101|")).isEmpty()) << c.golden;
    }
}

TEST_F(ExportacaoECD, GeracaoDe2013)
{
    opcoes.Geracao = TGeracaoDoLivro::De2013;
    opcoes.DataIni = QDate(2015, 1, 1);
    opcoes.DataFim = QDate(2015, 1, 31);
    opcoes.TipoECD = QStringLiteral("1");
    opcoes.Auditor = QStringLiteral(" Auditora Ltda ");
    opcoes.CVM = QStringLiteral("123");
    const TResultadoECD r = Gerar(opcoes);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    const QStringList linhas = LinhasDoArquivo(Ler(opcoes.Arquivo));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|I010|G|2.00|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|0990|4|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|I051|10||1.01.01.01.00|")));
    EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 12), QStringLiteral("Auditora Ltda"));
    EXPECT_EQ(Campo(linhas, QStringLiteral("I030"), 13), QStringLiteral("123"));
    EXPECT_EQ(linhas.first().count(u'|'), 18) << "fifteen fields, the old NIRE always, nothing after Porte";
    for (const QString &l : linhas) {
        EXPECT_FALSE(l.startsWith(QStringLiteral("|I053|"))) << l.toStdString();
        EXPECT_FALSE(l.startsWith(QStringLiteral("|0035|"))) << l.toStdString();
        EXPECT_FALSE(l.startsWith(QStringLiteral("|9900|I053|"))) << l.toStdString();
    }
}

TEST_F(ExportacaoECD, PeriodoEmDoisPlanosERecusado)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (2, '2015-02-01', 'X.X.XX')"));
    const TResultadoECD r = Gerar(opcoes);
    EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8("Plano de contas de todo o período deve ser o mesmo"))) << r.mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(opcoes.Arquivo));
}

TEST_F(ExportacaoECD, MesDesbalanceadoEAvisado)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (9, '2015-02-03 00:00:00', 'Comum')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values (9, '1101', 'D', 0.01, 1)"));
    const TResultadoECD r = Gerar(opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoECD::GeradoComErros) << r.mensagem.toStdString();
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("Soma dos saldos contábeis credores difere da soma dos saldos contábeis devedores. "
                                                         "Diferença: 0,01 Data: 01/01/2015 Filtro de Centros de Custos: Vazio")))
        << r.ocorrencias.join(u'\n').toStdString();
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(opcoes.Arquivo));
}

TEST_F(ExportacaoECD, PartilhaECentrosDeCusto)
{
    // the partnership's book holds only its own lines; a cost-centre filter keeps the book's partnership
    TOpcoesECD o = opcoes;
    o.TipoECD = QStringLiteral("2");
    o.SCP = QStringLiteral("7");
    ModuloDados->Empresa.execute(QStringLiteral("update SCP set CNPJ = '55666777000100' where SCP = 7"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into SCP (SCP, Nome, CNPJ) values (7, 'Parceria Sete', '55666777000100')"));
    TResultadoECD r = Gerar(o);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
    EXPECT_EQ(Campo(linhas, QStringLiteral("0000"), 18), QStringLiteral("55666777000100"));
    EXPECT_EQ(Campo(linhas, QStringLiteral("I010"), 1), QStringLiteral("S"));
    EXPECT_EQ(Campo(linhas, QStringLiteral("I200"), 1), QStringLiteral("8"));
    EXPECT_EQ(Campo(linhas, QStringLiteral("9900"), 1), QStringLiteral("0000"));
    int i200 = 0;
    for (const QString &l : linhas)
        i200 += l.startsWith(QStringLiteral("|I200|")) ? 1 : 0;
    EXPECT_EQ(i200, 1);

    o = opcoes;
    o.FiltroCC = QStringLiteral("01");
    r = Gerar(o);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    linhas = LinhasDoArquivo(Ler(o.Arquivo));
    EXPECT_FALSE(linhas.filter(QStringLiteral("|I100|")).isEmpty());
    for (const QString &l : linhas) {
        EXPECT_FALSE(l.startsWith(QStringLiteral("|I100|01012015|02|"))) << "only the filter's cost centres";
        EXPECT_FALSE(l.startsWith(QStringLiteral("|I200|8|"))) << "the partnership's entry stays out";
    }
    // a filter's value never reaches the statement's text
    o.FiltroCC = QStringLiteral("02' or '1'='1");
    r = Gerar(o);
    EXPECT_NE(r.desfecho, TDesfechoECD::Gerado) << r.mensagem.toStdString();
}

// A failing run keeps the older file, says the file was not made and leaves no work table.
class AcompanhamentoQueFalha : public TAcompanhamentoECD {
public:
    std::function<void()> noItem;
    std::function<void(const QString &)> naFase;
    void Item() override
    {
        if (noItem)
            noItem();
    }
    void Fase(const QString &f) override
    {
        if (naFase)
            naFase(f);
    }
};

TEST_F(ExportacaoECD, FalhasNoMeioDaGeracao)
{
    std::unique_ptr<testsupport::DiscoCheio> disco;
    const struct {
        const char *caso;
        std::function<void(AcompanhamentoQueFalha &, TOpcoesECD &)> preparar;
    } casos[] = {
        {"cancelado", [](AcompanhamentoQueFalha &a, TOpcoesECD &) { a.noItem = [] { throw EAbort(); }; }},
        {"erro do banco",
         [](AcompanhamentoQueFalha &a, TOpcoesECD &) {
             a.naFase = [](const QString &f) {
                 if (f == QString::fromUtf8("Montando arquivo..."))
                     ModuloDados->EmpresaAdm.execute(QStringLiteral("select * from TabelaQueNaoExiste"));
             };
         }},
        {"disco cheio",
         [&disco](AcompanhamentoQueFalha &a, TOpcoesECD &) {
             a.naFase = [&disco](const QString &f) {
                 if (f == QString::fromUtf8("Montando arquivo..."))
                     disco = std::make_unique<testsupport::DiscoCheio>(64);
             };
         }},
    };
    for (const auto &c : casos) {
        QFile antigo(opcoes.Arquivo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("arquivo anterior\r\n");
        antigo.close();
        AcompanhamentoQueFalha a;
        TOpcoesECD o = opcoes;
        c.preparar(a, o);
        const TResultadoECD r = Gerar(o, &a);
        disco.reset();
        EXPECT_EQ(r.desfecho, TDesfechoECD::NaoGerado) << c.caso;
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8("não foi gerado"))) << c.caso << ": " << r.mensagem.toStdString();
        EXPECT_EQ(Ler(opcoes.Arquivo), QByteArray("arquivo anterior\r\n")) << c.caso;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("ECD.TXT")}) << c.caso << ": no temporary left";
    }
    // no journal table of the runs is left on the connection
    db::Dataset d;
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setSql(QStringLiteral("select count(*) from #LctoECD1"));
    EXPECT_ANY_THROW(d.open());
}

TEST_F(ExportacaoECD, DuasGeracoesAoMesmoTempo)
{
    TOpcoesECD de2013 = opcoes;
    de2013.Geracao = TGeracaoDoLivro::De2013;
    de2013.DataIni = QDate(2014, 12, 1);
    de2013.DataFim = QDate(2014, 12, 31);
    TGeracaoECD a(ModuloDados->Empresa, de2013);
    TGeracaoECD b(ModuloDados->EmpresaAdm, opcoes);
    a.Coletar();
    b.Coletar();
    EXPECT_NE(a.TabelaDeLancamentos(), b.TabelaDeLancamentos());
    const auto linhas = [](db::Connection &c, const QString &t) {
        db::Dataset d;
        d.setConnection(&c);
        d.setSql(QStringLiteral("select count(*) from ") + t);
        d.open();
        return d.field(0).asInteger();
    };
    EXPECT_EQ(linhas(ModuloDados->Empresa, a.TabelaDeLancamentos()), 2);
    EXPECT_EQ(linhas(ModuloDados->EmpresaAdm, b.TabelaDeLancamentos()), 4) << "the partnership's entry stays out";
    a.Montar();
    b.Montar();
    EXPECT_EQ(a.Escritor().Contador(QStringLiteral("I200")), 1);
    EXPECT_EQ(b.Escritor().Contador(QStringLiteral("I200")), 2);
    EXPECT_EQ(linhas(ModuloDados->Empresa, a.TabelaDeLancamentos()), 2) << "the other run took nothing of it";
}

}

namespace teste_ecd {

TEST_F(ExportacaoECD, JanelaRegrasEOpcoesGuardadas)
{
    {
        TExportacaoECD j(TGeracaoDoLivro::De2014);
        EXPECT_FALSE(j.edtHash->isEnabled());
        EXPECT_FALSE(j.edtNIREOriginal->isEnabled());
        j.cbxFinalidade->setCurrentIndex(3);
        EXPECT_TRUE(j.edtHash->isEnabled());
        EXPECT_TRUE(j.edtNIREOriginal->isEnabled());
        j.cbxFinalidade->setCurrentIndex(1);
        EXPECT_TRUE(j.edtHash->isEnabled());
        EXPECT_FALSE(j.edtNIREOriginal->isEnabled());
        // type 1 makes the partnership "0", and the next refresh clears the cost-centre filter
        j.edtContaCC->setText(QStringLiteral("01"));
        j.edtTipoECD->setCurrentIndex(1);
        EXPECT_EQ(j.edtSCP->text(), QStringLiteral("0"));
        EXPECT_FALSE(j.edtSCP->isEnabled());
        j.AtualizarControles();
        EXPECT_TRUE(j.edtContaCC->text().isEmpty());
        EXPECT_FALSE(j.edtContaCC->isEnabled());
        j.edtTipoECD->setCurrentIndex(2);
        EXPECT_TRUE(j.edtSCP->isEnabled());
        EXPECT_FALSE(j.edtContaCC->isEnabled());
        EXPECT_FALSE(j.edtNivel->isEnabled());
        j.cbxBalanco->setChecked(true);
        EXPECT_TRUE(j.edtNivel->isEnabled());
        EXPECT_FALSE(j.edtTituloConfiguracao->isEnabled());
        j.edtFinalidade->setText(QString::fromUtf8("Diário Geral"));
        j.edtArquivamento->setDate(QDate(2010, 5, 20));
        j.cbxTipo->setCurrentIndex(j.cbxTipo->findData(QStringLiteral("910")));
        j.GravarMemorias();
        EXPECT_EQ(j.TextoDasOpcoes().size(), 30);
    }
    TExportacaoECD k(TGeracaoDoLivro::De2014);
    k.RestaurarMemorias();
    EXPECT_EQ(k.edtFinalidade->text(), QString::fromUtf8("Diário Geral"));
    EXPECT_EQ(k.edtArquivamento->date(), QDate(2010, 5, 20));
    EXPECT_EQ(k.edtTipoECD->currentIndex(), 2);
    EXPECT_EQ(k.cbxFinalidade->currentIndex(), 1);
    EXPECT_TRUE(k.cbxBalanco->isChecked());
    const TOpcoesECD o = k.Opcoes();
    EXPECT_EQ(o.Tipo, QStringLiteral("910"));
    EXPECT_EQ(o.TipoECD, QStringLiteral("2"));
    EXPECT_EQ(o.Finalidade, QStringLiteral("1"));
    EXPECT_FALSE(o.Validade.isValid()) << "a date never given stays empty";
    // the 2013 window keeps its own keys and has no partnership
    TExportacaoECD a(TGeracaoDoLivro::De2013);
    EXPECT_EQ(a.TextoDasOpcoes().size(), 28);
    EXPECT_EQ(a.edtSCP, nullptr);
    EXPECT_EQ(a.cbxTipo->count(), 16);
}

}

namespace teste_ecd {

// The statement of results as the engine leaves it in the run's table: J150 by the layout of
// the period's start, "0" for a value not computed, and I052 of the model's account lines.
TEST_F(ExportacaoECD, DemonstrativoDeResultados)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, [Expressão]) values "
                                                   "('DRE', '01', 'Receitas', 'S', '31%'), ('DRE', '02', 'Despesas', 'S', '3201'), "
                                                   "('DRE', '03', 'Resultado', 'F', '01+02'), ('DRE', '04', 'Outras', 'S', '\"11%\"; 2102')"));
    QString tabela;
    GerarDemonstrativoECD() = [&tabela](db::Connection &, const QString &t, const TOpcoesECD &o, const QString &filtro) {
        tabela = t;
        EXPECT_EQ(filtro, QStringLiteral("Vazio"));
        db::Params p;
        p.add(db::Param(QStringLiteral("Fim"))).setValue(QDateTime(o.DataFim, QTime(0, 0)));
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8("insert into %1 (Data, Nome, [Nível], [Descrição], Valor, Sit, Ind, IND_GRP, "
                                                          "IND_COD_AGL, PAI, ValorAnterior, IndAnterior) values "
                                                          "(:Fim, '02', 2, 'Despesas', 40, 'D', 'D', 'D', 'D', '01', 10, 'D'), "
                                                          "(:Fim, '01', 1, 'Receitas', NULL, 'C', 'C', 'R', 'T', '', NULL, NULL)")
                                            .arg(t),
                                        p);
        return QStringList();
    };
    const std::tuple<QDate, QDate, QStringList> casos[] = {
        {QDate(2015, 1, 1), QDate(2015, 1, 31), {"|J150|01|1|Receitas|0|C|||", "|J150|02|2|Despesas|40|D|||"}},
        {QDate(2019, 1, 1), QDate(2019, 1, 31), {"|J150|1|01|T|1||Receitas|||0|C|R||", "|J150|2|02|D|2|01|Despesas|10|D|40|D|D||"}},
    };
    for (const auto &[ini, fim, esperadas] : casos) {
        TOpcoesECD o = opcoes;
        o.DataIni = ini;
        o.DataFim = fim;
        o.GerarDemonstrativo = true;
        o.Modelo = QStringLiteral("DRE");
        const TResultadoECD r = Gerar(o);
        ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        QStringList j150;
        for (const QString &l : linhas)
            if (l.startsWith(QStringLiteral("|J150|")))
                j150 << l;
        EXPECT_EQ(j150, esperadas) << ini.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|J150|2|")));
        // the account lines of the model: 3101 by the pattern, 3201 named; a formula line names none
        const qsizetype i3101 = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|I050\\|.*\\|3101\\|.*")));
        ASSERT_GE(i3101, 0);
        EXPECT_EQ(linhas.value(i3101 + 2), QStringLiteral("|I052||01|"));
        EXPECT_TRUE(linhas.contains(QStringLiteral("|I052||02|")));
        EXPECT_FALSE(linhas.contains(QStringLiteral("|I052||03|")));
        // a list of patterns: 1101 and 1102 by "11%", 2102 by name, 2101 by none of them
        EXPECT_EQ(linhas.filter(QStringLiteral("|I052||04|")).size(), 3);
        EXPECT_TRUE(linhas.contains(QStringLiteral("|I350|") + fiscal::sped::Data(fim) + u'|')) << "the result accounts before closing";
    }
    // the statement's table went with its run
    db::Dataset d;
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setSql(QStringLiteral("select count(*) from ") + tabela);
    EXPECT_ANY_THROW(d.open());
    GerarDemonstrativoECD() = nullptr;
}

}

namespace teste_ecd {

// The grid keeps the period's other participants, reopens by period, and the file names them.
TEST_F(ExportacaoECD, OutrosParticipantesDoPeriodo)
{
    {
        TExportacaoECD j(TGeracaoDoLivro::De2014);
        j.edtDataInicial->setDate(QDate(2019, 1, 1));
        j.edtDataFinal->setDate(QDate(2019, 1, 31));
        j.IncluirParticipante({QStringLiteral("Ana Auditora|Sênior"), QStringLiteral("11122233344"), QString(), QString(), QStringLiteral("ana@exemplo.com.br"),
                               QStringLiteral("3133334444"), QStringLiteral("MG"), QStringLiteral("MG-0777/O"), QStringLiteral("31122020"),
                               QStringLiteral("S-1")});
        auto *tipo = qobject_cast<QComboBox *>(j.grdParticipantes->cellWidget(0, 3));
        ASSERT_NE(tipo, nullptr);
        tipo->setCurrentIndex(tipo->findData(QStringLiteral("920")));
        EXPECT_EQ(j.grdParticipantes->item(0, 2)->text(), QStringLiteral("920"));
        j.GravarParticipantes();
        j.edtDataFinal->setDate(QDate(2019, 2, 28));
        EXPECT_EQ(j.grdParticipantes->rowCount(), 0) << "another period has its own participants";
        j.edtDataFinal->setDate(QDate(2019, 1, 31));
        EXPECT_EQ(j.grdParticipantes->rowCount(), 1);
    }
    TOpcoesECD o = opcoes;
    o.DataIni = QDate(2019, 1, 1);
    o.DataFim = QDate(2019, 1, 31);
    const TResultadoECD r = Gerar(o);
    ASSERT_NE(r.desfecho, TDesfechoECD::NaoGerado) << r.mensagem.toStdString();
    const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
    const QStringList j930 = linhas.filter(QRegularExpression(QStringLiteral("^\\|J930\\|")));
    ASSERT_EQ(j930.size(), 4) << j930.join(u'\n').toStdString();
    EXPECT_TRUE(j930[0].startsWith(QStringLiteral("|J930|Tessela")) && j930[0].endsWith(QStringLiteral("|001|||||||N|"))) << j930[0].toStdString();
    // the qualification's whole description: the period's table holds it uncut
    EXPECT_TRUE(j930[1].startsWith(QStringLiteral("|J930|Rui")));
    EXPECT_TRUE(j930[2].startsWith(QStringLiteral("|J930|Carla")));
    EXPECT_EQ(j930[3], QString::fromLatin1(QString::fromUtf8("|J930|Ana Auditora/Sênior|11122233344|Auditor Independente Responsável pelo Termo de "
                                                             "Verificação para Fins de Substituição da ECD|920|MG-0777/O|ana@exemplo.com.br|"
                                                             "3133334444|MG|S-1|31122020||")
                                               .toLatin1()));
}

}

namespace teste_ecd {

class ImportacaoReferencial : public ExportacaoECD {
protected:
    QString Arquivo(const QByteArray &bytes)
    {
        const QString nome = pasta.filePath(QStringLiteral("referencial%1.txt").arg(++arquivos));
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return nome;
    }
    QStringList Linhas(const char *tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select COD_CTA_REF, [Descrição], [InícioValidade], FimValidade, Tipo from %1 order by ID").arg(QLatin1String(tabela)));
        d.open();
        QStringList l;
        for (; !d.eof(); d.next())
            l << QStringLiteral("%1;%2;%3;%4;%5")
                     .arg(d.field(0).asString(), d.field(1).asString(), d.field(2).asDateTime().date().toString(Qt::ISODate),
                          d.field(3).isNull() ? QStringLiteral("-") : d.field(3).asDateTime().date().toString(Qt::ISODate), d.field(4).asString());
        return l;
    }
    int arquivos = 0;
};

TEST_F(ImportacaoReferencial, CamposDatasEPlanos)
{
    const QString texto = QString::fromUtf8("1.01|Ativo Circulante|01012014||1|S|\r\n"
                                            "1.01.01|Caixa e equivalentes|01012014|31122020|2|A\r\n"
                                            "2.01|Passivo|15032015|   |1|S|x\r\n");
    TOpcoesPlanoReferencial o;
    o.Arquivo = Arquivo(TextoParaAnsi(texto));
    EXPECT_EQ(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), 3);
    const QStringList esperadas{QStringLiteral("1.01;Ativo Circulante;2014-01-01;-;S"),
                                QStringLiteral("1.01.01;Caixa e equivalentes;2014-01-01;2020-12-31;"),
                                QStringLiteral("2.01;Passivo;2015-03-15;-;S")};
    EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas) << "an empty last field, an end of blanks";
    // the same rows from UTF-8 and UTF-16 with their marks
    for (const QByteArray &bytes : {QByteArray("\xEF\xBB\xBF") + texto.toUtf8(),
                                    QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2)}) {
        o.Arquivo = Arquivo(bytes);
        EXPECT_EQ(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), 3);
        EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas);
    }
    // another separator, the FCONT chart alone
    o.Arquivo = Arquivo("9.99;Outra conta;01012019;;1;S;\r\n");
    o.Separador = QStringLiteral(";");
    o.Plano = TPlanoReferencial::FCONT;
    EXPECT_EQ(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), 1);
    EXPECT_EQ(Linhas("PlanoContasReferencialFCONT"), QStringList{QStringLiteral("9.99;Outra conta;2019-01-01;-;S")});
    EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas) << "the ECD chart left alone";
    // a bad date, a blank line or a position past the fields: nothing of the import stays
    o.Plano = TPlanoReferencial::ECD;
    o.Separador.clear();
    for (const QByteArray &ruim : {QByteArray("3.01|Receita|01012014||1|S|\r\n3.02|Custo|31022014||1|S|\r\n"),
                                   QByteArray("3.01|Receita|01012014||1|S|\r\n\r\n3.02|Custo|01012014||1|S|\r\n")}) {
        o.Arquivo = Arquivo(ruim);
        EXPECT_THROW(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), EErro);
        EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas);
    }
    o.Tipo = 6;
    EXPECT_THROW(ImportarPlanoDeContasReferencial(ModuloDados->Empresa, o), EErro);
    EXPECT_EQ(Linhas("PlanoContasReferencial"), esperadas);
}

}

namespace teste_ecd {

TEST_F(ImportacaoReferencial, PelaJanela)
{
    TImportacaoPlanoDeContasReferencial j;
    EXPECT_EQ(j.edtTipo->value(), 5);
    EXPECT_TRUE(j.rdbECD->isChecked());
    j.edtArquivo->setText(Arquivo("1.01;Ativo;01012014;;1;S;\r\n"));
    j.edtDelimitador->setText(QStringLiteral(";"));
    j.rdbFCONT->setChecked(true);
    j.btnImportar->click();
    EXPECT_EQ(Linhas("PlanoContasReferencialFCONT"), QStringList{QStringLiteral("1.01;Ativo;2014-01-01;-;S")});
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Plano de contas referencial importado com sucesso.")))
        << presenter.texts().join(u'\n').toStdString();
}

}
