#include "database/schema/ClassesDasTabelas.h"

#include "platform/db/tsql/Functions.h"

namespace database {

namespace {
constexpr ClasseDaTabela Trabalho = ClasseDaTabela::Trabalho;
constexpr ClasseDaTabela Parametros = ClasseDaTabela::Parametros;
constexpr ClasseDaTabela Registro = ClasseDaTabela::Registro;
constexpr ClasseDaTabela Direitos = ClasseDaTabela::Direitos;
constexpr ClasseDaTabela Referencia = ClasseDaTabela::Referencia;
}

// A table a revision adds takes its line here in the same change; the test of the classes fails
// on a table of a new database that has none.
const std::vector<ClasseDeTabela> &ClassesDasTabelas(TipoBanco tipo)
{
    static const std::vector<ClasseDeTabela> empresa{
        {"AcoesCRM", Trabalho},
        {"Agenda", Trabalho},
        {"aluno", Trabalho},
        {"AlunosDaTurma", Trabalho},
        {"ApuracaoContribuicaoReceitaBruta", Trabalho},
        {"ApuracaoContribuicaoReceitaBrutaAjustes", Trabalho},
        {"ApuracaoContribuicaoReceitaBrutaIt", Trabalho},
        {"ApuracaoContribuicaoReceitaBrutaProc", Trabalho},
        {"ApuraçãoICMSEFD", Trabalho},
        {"ApuraçãoICMSEFDIT", Trabalho},
        {"ApuraçãoICMSEFDDocs", Trabalho},
        {"ApuraçãoICMSEFDProcs", Trabalho},
        {"ApuraçãoICMSEFDITValDec", Trabalho},
        {"ApuraçãoICMSEFDITOpProp", Trabalho},
        {"ApuraçãoICMSEFD1600", Trabalho},
        {"ApuraçãoCIAPEFD", Trabalho},
        {"EFDICMSCreditosFiscais", Trabalho},
        {"EFDICMSCreditosFiscaisUtilizados", Trabalho},
        {"NaturezaOperação", Trabalho},
        {"ApuraçãoIPIEFD", Trabalho},
        {"ApuraçãoIPIEFDAjustes", Trabalho},
        {"ApuraçãoICMSSTEFD", Trabalho},
        {"ApuraçãoICMSSTEFDIT", Trabalho},
        {"ApuraçãoICMSSTEFDDocs", Trabalho},
        {"ApuraçãoICMSSTEFDProcs", Trabalho},
        {"ApuraçãoICMSSTEFDITOpProp", Trabalho},
        {"ApuraçãoICMSDifalEFD", Trabalho},
        {"ApuraçãoICMSDifalEFDIT", Trabalho},
        {"ApuraçãoICMSDifalEFDDocs", Trabalho},
        {"ApuraçãoICMSDifalEFDProcs", Trabalho},
        {"ApuraçãoICMSDifalEFDITOpProp", Trabalho},
        {"ArquivosAPublicar", Trabalho},
        {"ArquivosImportadosDiario", Trabalho},
        {"Atividade", Trabalho},
        {"Autônomo", Trabalho},
        {"BENS", Trabalho},
        {"BensContacc", Trabalho},
        {"BSEBEM", Trabalho},
        {"ConexoesDoPrograma", Registro},
        {"LCTBEM", Trabalho},
        {"OCORBEM", Trabalho},
        {"REDTXDEP", Trabalho},
        {"SDOBEM", Trabalho},
        {"TABCTA", Trabalho},
        {"DocEntradaCIAP", Trabalho},
        {"DocSaídaCIAP", Trabalho},
        {"OutrosCreditosCIAP", Trabalho},
        {"Caixa", Trabalho},
        {"CaixaDocs", Trabalho},
        {"CaixaFechamento", Trabalho},
        {"CampoAgr", Trabalho},
        {"CamposLivresPag", Trabalho},
        {"CamposLivresRec", Trabalho},
        {"CaracGrupo", Trabalho},
        {"Características", Trabalho},
        {"CartCob", Trabalho},
        {"CategorizaçãoDespesas", Trabalho},
        {"cClassTrib", Referencia},
        {"cTribNac", Referencia},
        {"CCustoOperador", Direitos},
        {"CLIENTE", Trabalho},
        {"Cobrança", Trabalho},
        {"COMPARTMODCP", Trabalho},
        {"COMPARTMODCPEX", Trabalho},
        {"Composto", Trabalho},
        {"CONFIG", Direitos},
        {"CONVUNID", Trabalho},
        {"CONTA", Trabalho},
        {"CONTATOS", Trabalho},
        {"Convênio", Trabalho},
        {"COR", Trabalho},
        {"CORPROD", Trabalho},
        {"CRD", Trabalho},
        {"CREDCLI", Trabalho},
        {"CRM", Trabalho},
        {"CRMIt", Trabalho},
        {"CupomFiscalRefPAG", Trabalho},
        {"CupomFiscalRefREC", Trabalho},
        {"CustoMedioLocal", Trabalho},
        {"DACON", Trabalho},
        {"DadosAdicionaisICMS", Trabalho},
        {"DadosAdicionaisIPI", Trabalho},
        {"DadosEnvioSerasa", Trabalho},
        {"DEBCLIPV", Trabalho},
        {"DescontoPorVendedorEGrupo", Trabalho},
        {"DESCTAB", Trabalho},
        {"DESCTABHdr", Trabalho},
        {"designer", Trabalho},
        {"DespesaCls", Trabalho},
        {"DIACAN", Trabalho},
        {"diaevent", Trabalho},
        {"DIARIO", Trabalho},
        {"DISPAGE", Trabalho},
        {"DocArrecadRefPAG", Trabalho},
        {"DocArrecadRefREC", Trabalho},
        {"DOCFING", Trabalho},
        {"DocFiscalRefPAG", Trabalho},
        {"DocFiscalRefREC", Trabalho},
        {"DocImagem", Trabalho},
        {"docori", Trabalho},
        {"DOCPAG", Trabalho},
        {"docpagba", Trabalho},
        {"DOCPAGCC", Trabalho},
        {"DOCPAGCP", Trabalho},
        {"DOCPAGEV", Trabalho},
        {"DOCPAGIT", Trabalho},
        {"DOCPAGOF", Trabalho},
        {"DOCPAGVC", Trabalho},
        {"DocViagens", Trabalho},
        {"DOCREC", Trabalho},
        {"docrecba", Trabalho},
        {"DOCRECCC", Trabalho},
        {"DOCRECConTrpX", Trabalho},
        {"DOCRECEV", Trabalho},
        {"DOCRECIT", Trabalho},
        {"docrecitEmb", Trabalho},
        {"DOCRECOF", Trabalho},
        {"DOCRECos", Trabalho},
        {"DOCRECVC", Trabalho},
        {"DOCRECVendaX", Trabalho},
        {"DOCRECVND", Trabalho},
        {"DOCRECVNDPAG", Trabalho},
        {"DOCTRF", Trabalho},
        {"doctrfds", Trabalho},
        {"DFe", Trabalho},
        {"HoraBuscaDFe", Trabalho},
        {"DocXML", Trabalho},
        {"EntradaMaterialAplicado", Trabalho},
        {"EQUIPSM", Trabalho},
        {"Especialização", Trabalho},
        {"Estloc", Trabalho},
        {"ESTOQUE", Trabalho},
        {"Etapa", Trabalho},
        {"EVENTO", Trabalho},
        {"FaixaFuncionários", Trabalho},
        {"FATURAPG", Trabalho},
        {"FATURARC", Trabalho},
        {"FILIAL", Trabalho},
        {"Fonte", Trabalho},
        {"fontesdeConhecimento", Trabalho},
        {"FormaDeQuitação", Trabalho},
        {"FormAgr", Trabalho},
        {"FormaParticipação", Trabalho},
        {"FormaçãoAcadêmica", Trabalho},
        {"FORMULA", Trabalho},
        {"FORNEC", Trabalho},
        {"Funcionário", Trabalho},
        {"Funções", Trabalho},
        {"gerunibp", Trabalho},
        {"GRPOPD", Direitos},
        {"grupcli", Trabalho},
        {"grupfor", Trabalho},
        {"HistoricoSituacao", Trabalho},
        {"ImportacaoContabilArquivo", Trabalho},
        {"ConsorciosZRB", Trabalho},
        {"FirmaDoConsorcio", Trabalho},
        {"DistribuicaoDeConsorcio", Trabalho},
        {"IndOP", Trabalho},
        {"ISSRefMunicipio", Trabalho},
        {"LCBA1", Trabalho},
        {"LCBA1Hdr", Trabalho},
        {"LCBA2", Trabalho},
        {"LCBA2Hdr", Trabalho},
        {"LCBA3", Trabalho},
        {"LCBA9", Trabalho},
        {"LibAgr", Trabalho},
        {"Linha", Trabalho},
        {"LinhaDecor", Trabalho},
        {"LOCAL", Trabalho},
        {"LoteEnvioNFE", Trabalho},
        {"InutilizacaoNFE", Trabalho},
        {"NumeracaoCTe", Trabalho},
        {"MAPCOT", Trabalho},
        {"MapcotIt", Trabalho},
        {"MapcotSI", Trabalho},
        {"MapcotSIVC", Trabalho},
        {"MenuAgr", Trabalho},
        {"MODELOSM", Trabalho},
        {"Motorista", Trabalho},
        {"NotasdeEmpenho", Trabalho},
        {"NumeracaoAutomatica", Trabalho},
        {"NumeracaoCodigoInsumo", Trabalho},
        {"NumeraçãoPorSérie", Trabalho},
        {"ObjetivoCRM", Trabalho},
        {"Obra", Trabalho},
        {"Boletim", Trabalho},
        {"Consumo", Trabalho},
        {"CronogramaServiçoObra", Trabalho},
        {"CustoIndiretoObra", Trabalho},
        {"EncargosSociaisObra", Trabalho},
        {"ItensCustoIndireto", Trabalho},
        {"ItensEncargosSociaisObra", Trabalho},
        {"ItensServiço", Trabalho},
        {"ItensServiçoObra", Trabalho},
        {"Produção", Trabalho},
        {"Serviço", Trabalho},
        {"ServiçosObra", Trabalho},
        {"OBSERV", Trabalho},
        {"Reg0145EFDContribuições", Trabalho},
        {"ObservaçãoFiscalPAG", Trabalho},
        {"ObservaçãoFiscalREC", Trabalho},
        {"OPCONTA", Direitos},
        {"OPERACAO", Trabalho},
        {"OPERADOR", Direitos},
        {"OPLOCAL", Direitos},
        {"Opções", Trabalho},
        {"ORCAM", Trabalho},
        {"OrdemServico", Trabalho},
        {"OrdemServicoit", Trabalho},
        {"Orçamento", Trabalho},
        {"OrçamentoCred", Trabalho},
        {"Orçamentodev", Trabalho},
        {"OrçamentoDevIt", Trabalho},
        {"Orçamentoit", Trabalho},
        {"OrçamentoVC", Trabalho},
        {"OrçamentoVnd", Trabalho},
        {"OrçamentoX", Trabalho},
        {"OSINTERNASM", Trabalho},
        {"OutrasBolsas", Trabalho},
        {"PARAMPI", Parametros},
        {"PARFN", Parametros},
        {"PARFROTA", Parametros},
        {"PARHIS", Parametros},
        {"Parimg", Parametros},
        {"PARTS", Parametros},
        {"PEDIDO", Trabalho},
        {"PEDIDOCC", Trabalho},
        {"PEDIDOEV", Trabalho},
        {"Pedidoit", Trabalho},
        {"PEDIDOVC", Trabalho},
        {"PEDVENDA", Trabalho},
        {"PEDVENDACC", Trabalho},
        {"PEDVENDAEV", Trabalho},
        {"PEDVENDAIT", Trabalho},
        {"PedVendaitCQP", Trabalho},
        {"PEDVENDAVC", Trabalho},
        {"PedVendaVnd", Trabalho},
        {"PedVendaX", Trabalho},
        {"PEMPRESA", Parametros},
        {"PERMISS", Direitos},
        {"PNEU", Trabalho},
        {"PneuHis", Trabalho},
        {"PRECOVENDA", Trabalho},
        {"ProdutosAcabados", Trabalho},
        {"ProdutosAuxiliares", Trabalho},
        {"Preço", Trabalho},
        {"PrgAgr", Direitos},
        {"PrgAgrExecucao", Trabalho},
        {"PrgAgrPar", Direitos},
        {"ProcessoRefPAG", Trabalho},
        {"ProcessoRefPISCOFINSPAG", Trabalho},
        {"ProcessoRefPISCOFINSREC", Trabalho},
        {"ProcessoRefREC", Trabalho},
        {"QuitacaoAnterior", Trabalho},
        {"RatCCCat", Trabalho},
        {"RatCCCtb", Trabalho},
        {"Rateio", Trabalho},
        {"RatPorcentuais", Trabalho},
        {"REF", Trabalho},
        {"REFDECOR", Trabalho},
        {"RefExcecoesCFOP", Trabalho},
        {"RefEquipamentosPorItemDecor", Trabalho},
        {"REFESP", Trabalho},
        {"REFExceçãoICMS", Trabalho},
        {"REFFAB", Trabalho},
        {"REFFOR", Trabalho},
        {"REFFORFAB", Trabalho},
        {"REFSIM", Trabalho},
        {"RefSimFor", Trabalho},
        {"REFX", Trabalho},
        {"RegAutorizacao", Registro},
        {"RegContato", Trabalho},
        {"REGIAO", Trabalho},
        {"Registro60A", Trabalho},
        {"Registro60M", Trabalho},
        {"RegMov", Registro},
        {"RegraCSTExcecao", Trabalho},
        {"RegraICMSProduto", Trabalho},
        {"RegTab", Registro},
        {"RegVer", Registro},
        {"Relatório", Trabalho},
        {"RELGER", Trabalho},
        {"RELGERParams", Trabalho},
        {"Requisição", Trabalho},
        {"RequisiçãoIt", Trabalho},
        {"RequisiçãoX", Trabalho},
        {"Responsabilidade", Trabalho},
        {"ResultadoCRM", Trabalho},
        {"Romaneio", Trabalho},
        {"Romaneioit", Trabalho},
        {"Frete", Trabalho},
        {"FreteContratado", Trabalho},
        {"OrdCarregamentoCT", Trabalho},
        {"OrdCarregamentoCTit", Trabalho},
        {"OrdCarregamentoNFS", Trabalho},
        {"OrdCarregamentoNFSit", Trabalho},
        {"SaldoCadastro", Trabalho},
        {"SaldoContaCC", Trabalho},
        {"SaldoCentroCustoAlteracao", Trabalho},
        {"SaldoSCP", Trabalho},
        {"PlanoContasReferencial", Trabalho},
        {"PlanoContasReferencialFCONT", Trabalho},
        {"SCP", Trabalho},
        {"CadastrosECD", Trabalho},
        {"DEMONSTRATIVO", Trabalho},
        {"SenhaAutorizador", Direitos},
        {"SITUACAO", Trabalho},
        {"SituaçãoAtual", Trabalho},
        {"SituaçãoDoAluno", Trabalho},
        {"StatusBD", Parametros},
        {"StatusCRM", Trabalho},
        {"TabAgr", Trabalho},
        {"TABCOMIS", Trabalho},
        {"TabIRRF", Referencia},
        {"TabelasRegistro", Parametros},
        {"TbViews", Trabalho},
        {"TIPREF", Trabalho},
        {"TIPREFExcecoesCFOP", Trabalho},
        {"TIPREFExceçãoICMS", Trabalho},
        {"TXDEPBEM", Trabalho},
        {"TRANSPORTADORA", Trabalho},
        {"Turma", Trabalho},
        {"UNIDADE", Trabalho},
        {"VARIAVEL", Trabalho},
        {"VENDEDOR", Trabalho},
        {"Veículo", Trabalho},
        {"Vínculo", Trabalho},
        // the fleet's maintenance
        {"GRUPOEQSM", Trabalho},
        {"MODELOSUBCONJSM", Trabalho},
        {"RegMarcV", Trabalho},
        {"TROCAMARCADOR", Trabalho},
        {"DimPneuModEq", Trabalho},
        {"FaixaMedSv", Trabalho},
        {"COMPARTSM", Trabalho},
        {"SERVTIPOSUBCONJSM", Trabalho},
        {"COMPARTMOD", Trabalho},
        {"DimPneuVc", Trabalho},
        {"IntMan", Trabalho},
        {"SeqMan", Trabalho},
        {"SeqManProg", Trabalho},
        {"PLANOINTERVMOD", Trabalho},
        {"ITPLANOINTERVSM", Trabalho},
        {"ITPLANOINTERVAG", Trabalho},
        {"ITPLANOINTERVCP", Trabalho},
        {"TABSER", Trabalho},
        {"GrupoServ", Trabalho},
        {"ITOSINTERNASM", Trabalho},
        {"ITOSINTERNACP", Trabalho},
        {"SvPend", Trabalho},
        {"ContadorOS", Trabalho},
        {"SUBCONJSM", Trabalho},
        {"SubconjHis", Trabalho},
        {"RegMarcSub", Trabalho},
        {"ResultadoDeAnaliseDeOleo", Trabalho},
        {"RiscosSM", Trabalho},
        {"MedidasDeControle", Trabalho},
        // the manifests and their rows
        {"MDFe", Trabalho},
        {"MDFeDocumentos", Trabalho},
        {"MDFePercurso", Trabalho},
        {"MDFeMunCarregamento", Trabalho},
        {"MDFeSeguro", Trabalho},
        // the cash flow's models
        {"ModeloFluxo", Trabalho},
        {"ModeloFluxoItens", Trabalho},
    };
    static const std::vector<ClasseDeTabela> geral{
        {"CADASTRO", Trabalho},
        {"CLASSCAD", Trabalho},
        {"Classe", Trabalho},
        {"CODFIS", Trabalho},
        {"DOCUMENT", Trabalho},
        {"Estados", Trabalho},
        {"FERIADOS", Trabalho},
        {"LCBA4", Trabalho},
        {"LCBA5", Trabalho},
        {"Municípios", Trabalho},
        {"País", Trabalho},
        {"Índice", Trabalho},
        {"ÍndiceValores", Trabalho},
    };
    return tipo == TipoBanco::Empresa ? empresa : geral;
}

const std::vector<ClasseDeColuna> &ClassesDasColunas(TipoBanco tipo)
{
    static const std::vector<ClasseDeColuna> empresa{
        // the next invoice number, moved by the invoices' own numbering
        {"PARFN", "NumeroNotaFiscal", Trabalho},
        // the newest program revision a workstation connected with, stamped by the first
        // workstation of a new revision, whoever operates it
        {"PEMPRESA", "RevisaoDoSistema", Trabalho},
        // the fixed assets' closing mark, moved by the operator who calculates or undoes a month
        {"PEMPRESA", "DataSaldoAtivo", Trabalho},
        // the fixed assets' posted month, moved by the operator who posts or closes a month
        {"PEMPRESA", "MêsContabilizaçãoAtivo", Trabalho},
        // where an account's bank files are written and read, and how they are named and read
        {"CONTA", "PastaIntercambio", Parametros},
        {"CONTA", "ExpressaoArqPagamento", Parametros},
        {"CONTA", "MascaraRetPagamento", Parametros},
        {"CONTA", "ModeloPagamentoInt", Parametros},
        {"CONTA", "FormatoRetPagamentoInt", Parametros},
        {"CONTA", "ErrosRetPagamentoInt", Parametros},
        {"CONTA", "PastaIntercambioCobranca", Parametros},
        {"CONTA", "ExpressaoArqCobrança", Parametros},
        {"CONTA", "MascaraRetCobrança", Parametros},
        {"CONTA", "ModeloCobrancaInt", Parametros},
        {"CONTA", "ModeloCobrançaCarne", Parametros},
        {"CONTA", "FormatoRetCobrançaInt", Parametros},
        {"CONTA", "ErrosRetCobrançaInt", Parametros},
        // a portfolio's own file settings take the account's place
        {"CartCob", "PastaIntercambioCobranca", Parametros},
        {"CartCob", "ExpressaoArqCobrança", Parametros},
        {"CartCob", "MascaraRetCobrança", Parametros},
        {"CartCob", "ModeloCobrancaInt", Parametros},
        {"CartCob", "FormatoRetCobrançaInt", Parametros},
        {"CartCob", "ErrosRetCobrançaInt", Parametros},
    };
    static const std::vector<ClasseDeColuna> geral;
    return tipo == TipoBanco::Empresa ? empresa : geral;
}

std::optional<ClasseDaTabela> ClasseDe(TipoBanco tipo, const QString &tabela)
{
    const QString procurada = db::tsql::fold(tabela);
    for (const ClasseDeTabela &c : ClassesDasTabelas(tipo))
        if (db::tsql::fold(QString::fromUtf8(c.tabela)) == procurada)
            return c.classe;
    return std::nullopt;
}

QString NomeDaClasse(ClasseDaTabela classe)
{
    switch (classe) {
    case ClasseDaTabela::Trabalho: return QStringLiteral("trabalho");
    case ClasseDaTabela::Parametros: return QString::fromUtf8("parâmetros");
    case ClasseDaTabela::Registro: return QStringLiteral("registro");
    case ClasseDaTabela::Direitos: return QStringLiteral("direitos");
    case ClasseDaTabela::Referencia: return QString::fromUtf8("referência");
    }
    return {};
}

QStringList TabelasDaClasse(TipoBanco tipo, ClasseDaTabela classe)
{
    QStringList tabelas;
    for (const ClasseDeTabela &c : ClassesDasTabelas(tipo))
        if (c.classe == classe)
            tabelas << QString::fromUtf8(c.tabela);
    return tabelas;
}

QString DocumentoDasClasses()
{
    QString out = QString::fromUtf8(
        "# Who may write each table\n\n"
        "Made by `database::DocumentoDasClasses()` from `database/schema/ClassesDasTabelas.cpp`; the test of\n"
        "the classes fails while this file differs from it.\n\n"
        "| class | operators | administrators |\n|---|---|---|\n"
        "| trabalho | read and write | read and write |\n"
        "| parâmetros | read | read and write |\n"
        "| registro | read; rows come from the program's triggers and procedures only | read, change and purge |\n"
        "| direitos | read | read and write |\n"
        "| referência | read | read and write |\n");
    for (TipoBanco tipo : {TipoBanco::Empresa, TipoBanco::Geral}) {
        out += tipo == TipoBanco::Empresa ? QStringLiteral("\n## Company database\n\n") : QStringLiteral("\n## General database\n\n");
        out += QStringLiteral("| table | class | columns of another class |\n|---|---|---|\n");
        for (const ClasseDeTabela &c : ClassesDasTabelas(tipo)) {
            QStringList colunas;
            for (const ClasseDeColuna &k : ClassesDasColunas(tipo))
                if (QString::fromUtf8(k.tabela).compare(QString::fromUtf8(c.tabela), Qt::CaseInsensitive) == 0)
                    colunas << QStringLiteral("`%1` (%2)").arg(QString::fromUtf8(k.coluna), NomeDaClasse(k.classe));
            out += QStringLiteral("| `%1` | %2 | %3 |\n").arg(QString::fromUtf8(c.tabela), NomeDaClasse(c.classe), colunas.join(QStringLiteral(", ")));
        }
    }
    return out;
}

}
