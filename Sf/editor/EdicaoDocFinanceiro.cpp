// The construction of the financial document editor: the state of the kind, its data sets, the
// per-kind shape of the one form, and the ways of opening it.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/OrdensDeServicoDoDocumento.h"
#include "Sf/itens/CamposDosItens.h"
#include "Sf/itens/BensDestino.h"

#include "Sf/parcelas/ClassificacaoEmLote.h"
#include "Sf/parcelas/DistribuicaoDaClassificacao.h"
#include "Sf/parcelas/LancamentoPadrao.h"
#include "Sf/parcelas/LancamentosDoEditor.h"
#include "Sf/itens/BuscarPedido.h"
#include "Sf/itens/PedidosNoEditor.h"
#include "Sf/consultas/AutorizacaoPgto.h"
#include "Sf/impressao/OfertaDeImpressao.h"
#include "Sf/gravacao/EstornoDoDocumento.h"
#include "Sf/editor/HistoricosDoEditor.h"
#include "Sf/gravacao/SimplesRemessa.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/gravacao/AposGravar.h"
#include "Sf/impostos/XMLDaNFe.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/parcelas/ClassificacaoEPrevisao.h"
#include "Sf/gravacao/ExclusaoDoDocumento.h"
#include "Sf/editor/NotaAutorizada.h"
#include "Sf/editor/TransporteDoDocumento.h"
#include "Sf/editor/TeclasDoEditor.h"
#include "Sf/itens/ExtrasDosItens.h"
#include "Sf/editor/OrcamentoDoParceiro.h"

#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Sf/editor/ArgumentosDoEditor.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/FerramentasDoEditor.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"
#include "Sf/editor/RegrasDoCabecalho.h"
#include "Sf/editor/ReterValores.h"
#include "Sf/consultas/ComissoesPagas.h"
#include "Sf/gravacao/RenegociacaoNaDevolucao.h"
#include "Sf/itens/EmbalagensDoDocumento.h"
#include "Sf/itens/RequisicaoDoItem.h"
#include "Sf/editor/OrigemDaTransferencia.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TabSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace sf;

namespace edicaodocfinanceiro {

// Builds the one window that edits financial documents of every kind and side, then governs how it
// opens, saves and closes. The constructor works in a fixed order: state of the kind, rules,
// master data set, tabs, details, controls, handlers and last the editing base. Many details and
// some pages are made only when first needed; Conjunto, FilhoPeloNome and the tab and focus events
// bring them in. The save hooks run the base's step and the document's own work in a set order.
// Two functions at the end open the editor from the menu or from a program.
const QString kConstrutor = QStringLiteral("TEdicaoDocFinanceiro::TEdicaoDocFinanceiro");

// The grid of items as the form designs it; the kinds remove and retitle from it.
const char *const ColunasDosItens[] = {
    "NUMREF\t8\tProduto", "Codref\t10\tCódigo", "COMPLEMENTO\t20\tComplemento", "ProdutoAuxiliar\t10\tProduto auxiliar",
    "IdentAuxiliar\t10\tIdentificação auxiliar", "COMPCOD\t6\tCompartimento", "COMPDESC\t20\tDescrição do compartimento",
    "ModoDeLubrificação\t12\tModo de lubrificação", "NumRequisicao\t8\tRequisição", "QTDE\t10\tQuantidade",
    "VALOR\t12\tValor unitário", "ValorUnitárioSemIsenção\t12\tValor unitário sem isenção",
    "ValorBrutoSV\t12\tValor bruto", "DescontoSV\t10\tDesconto", "DESCONTOITEM\t10\tDesconto incluso",
    "Valor Total\t14\tValor total", "Frete\t10\tFrete", "PesoBruto\t10\tPeso bruto", "PesoLiquido\t10\tPeso líquido",
    "IPI\t10\tIPI", "DiferençaAlíquotaICMS\t10\tDiferença de alíquota", "ALIQICMS\t6\tAlíquota ICMS",
    "REDICMS\t6\tRedução", "CODICMS\t4\tCST", "CODFIS\t5\tCFOP", "DESCCODFISIT\t20\tNatureza",
    "NaturezaOperaçãoEFD\t6\tNatureza EFD", "DescNatOpe\t20\tDescrição da natureza", "Aplicação\t10\tAplicação",
    "DadosTributarios\t10\tDados tributários", "cClassTrib\t8\tClassificação tributária",
    "DescricaocClassTrib\t20\tDescrição da classificação", "ISS\t10\tISS", "IRRF\t10\tIRRF",
    "DeduçõesISS\t10\tDeduções do ISS", "ValorSegSocial\t10\tINSS", "BaseSegSocial\t10\tBase do INSS",
    "LOCALIT\t4\tLocal", "DESCLOCIT\t20\tDescrição do local", "CategoriaIT\t10\tCategoria",
    "DescCategoriaIT\t20\tDescrição da categoria", "CentroCustoIT\t10\tCentro de custo",
    "DescCentroCustoIT\t20\tDescrição do centro de custo", "BEM\t8\tBem", "DESRESBEM\t20\tDescrição do bem",
    "PEDIDO\t8\tPedido", "PedVenda\t8\tPedido de venda", "PedVendaIt\t8\tItem do pedido", "ProdutoFinal\t8\tProduto final",
    "PERCCOM\t6\tComissão", "COR\t4\tCor", "DESCCOR\t15\tDescrição da cor", "Especificacao\t10\tEspecificação",
    "Obra\t8\tObra", "NomeObra\t20\tNome da obra", "DocSaidaEstornadoIT\t8\tItem estornado",
    "DocEntradaEstornadoIT\t8\tItem estornado", "COMPLEMENT\t20\tComplemento do item",
};

// Gives the full column list for a side, before ConfigurarItens removes and retitles by kind. On
// the receivable side PedVenda and DiferençaAlíquotaICMS drop out; the tab after PedVenda in the
// test keeps PedVendaIt, which begins with the same letters.
QStringList ColunasDoForm(Lado lado)
{
    QStringList c;
    for (const char *e : ColunasDosItens) {
        const QString entrada = QString::fromUtf8(e);
        // Each side's grid has the columns its table has.
        if (lado == Lado::Receber && (entrada.startsWith(u"PedVenda\t") || entrada.startsWith(QString::fromUtf8("DiferençaAlíquotaICMS"))))
            continue;
        c << entrada;
    }
    return c;
}

// A control that is not shown never writes: it leaves its column too.
void Desligar(QWidget *w)
{
    if (auto *e = qobject_cast<TDBEdicao *>(w))
        e->DefinirDataField(QString());
    else if (auto *c = qobject_cast<TDBCheckBox *>(w))
        c->DefinirDataField(QString());
    else if (auto *d = qobject_cast<TDBDataHora *>(w))
        d->DefinirDataField(QString());
}

// Hides the controls and unbinds them from their columns, so a hidden box cannot write a value.
// Null pointers are skipped, which lets callers pass a label that RotuloDe did not find.
void Ocultar(std::initializer_list<QWidget *> controles)
{
    for (QWidget *w : controles)
        if (w) {
            w->setVisible(false);
            Desligar(w);
        }
}

// Changes visibility alone. A control hidden this way keeps its column and can be shown again
// later, unlike one passed to Ocultar.
void Mostrar(std::initializer_list<QWidget *> controles, bool visivel)
{
    for (QWidget *w : controles)
        if (w)
            w->setVisible(visivel);
}

// The label of a control in its row: the widget just before it in the grid.
QLabel *RotuloDe(QWidget *controle)
{
    // The label shares the control's name after the three-letter prefix: edtValor gives lblValor.
    // It must be a direct child of the same parent, otherwise the result is null.
    if (!controle || !controle->parentWidget())
        return nullptr;
    return controle->parentWidget()->findChild<QLabel *>(QStringLiteral("lbl") + controle->objectName().mid(3),
                                                         Qt::FindDirectChildrenOnly);
}

// The query selects a constant, so a null first value can only mean that no row came back.
bool Existe(const QString &sql) { return !sf::leitura::PrimeiroValor(sql).isNull(); }

// The operator's own rights of the document editor, from his row.
void LerDireitosDoOperador(ParametrosDasRegras &r)
{
    // Copies the two rights from the operator's row into the rules. A missing module, row or
    // column, or a null value, leaves the defaults that ParametrosDasRegras came with.
    if (!ModuloDados)
        return;
    try {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select PodeAcessarGuiaQuitacao, [Preço de venda] as PrecoDeVenda from OPERADOR where NOME=:NOME"));
        d.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
        d.open();
        if (d.isEmpty())
            return;
        if (!d.field(0).isNull())
            r.PodeAcessarGuiaQuitacao = d.field(0).asString().trimmed();
        if (!d.field(1).isNull())
            r.PrecoDeVenda = d.field(1).asString().trimmed();
    } catch (const std::exception &) {
    }
}

// The columns of a table, 0 when the database does not have it.
int ColunasDaTabela(const QString &tabela)
{
    if (!ModuloDados)
        return 0;
    try {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        // The condition matches no row, so opening it brings just the column layout. The table
        // name is placed in the text directly, so it must be a fixed name from the code, as both
        // callers pass.
        d.setSql(QStringLiteral("select * from %1 where 1=0").arg(tabela));
        d.open();
        return d.fieldCount();
    } catch (const std::exception &) {
        return 0;
    }
}

// The data source a data-aware control or grid of the form shows.
const db::DataSource *ControleDoConjunto(const QWidget *w)
{
    // Knows the grid, the edit box, the check box and the date control; a widget of any other type
    // answers null and is treated as showing no data set.
    if (auto *g = qobject_cast<const ui::DatasetGrid *>(w))
        return g->dataSource();
    if (auto *e = qobject_cast<const TDBEdicao *>(w))
        return e->DataSource();
    if (auto *c = qobject_cast<const TDBCheckBox *>(w))
        return c->DataSource();
    if (auto *d = qobject_cast<const TDBDataHora *>(w))
        return d->DataSource();
    return nullptr;
}

// Kinds that can be tied to a forecast. The constructor also requires the company's forecast
// parameter to cover the document's side.
constexpr ConjuntoDeTipos TiposComPrevisao{0, 1, 4, 5, 7, 8, 9, 14, 38, 39, 40, 42, 47};

} // namespace edicaodocfinanceiro

using namespace edicaodocfinanceiro;

// Assembles the window for one kind, mode and side. The sequence matters throughout: each numbered
// step reads what the ones before it stored, and the handlers chained at the end expect every
// control and data set to exist.
TEdicaoDocFinanceiro::TEdicaoDocFinanceiro(QWidget *dono, int tipo, int modo, const QString &tabela,
                                           std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setWindowTitle(QStringLiteral("Documento financeiro"));
    ConstruirFormulario();
    // An EAbort is noted inside the protected call and raised again after it, so the caller learns
    // that the window gave up and does not receive a half-built editor.
    bool abortado = false;
    ExecutarProtegido(this, kConstrutor, [&] {
        try {
            // 2. The state of the kind; a kind the company is not set up for is refused here.
            Estado = MontarEstadoDoEditor(tipo, modo, tabela);
            const Lado lado = Estado.Receber ? Lado::Receber : Lado::Pagar;
            const ParametrosDoEditor &p = Estado.Parametros;

            // 3. The owned objects.
            CalculaVencimentos = new TCalculaVencimentos(this);
            // Kinds in TiposSemTributos get no tax object here, as DocsEstornar is made only for
            // the reversal kinds.
            if (!TiposSemTributos.Contem(tipo))
                Tributos = new TTributos(this);
            SaldoInsumoObra = new TSaldoInsumoObra(this);
            if (TipoDeEstorno(tipo, lado))
                DocsEstornar = new TEdicaoDocFinanceiroDocsEstornar(this);
            ListaRateio = new TListaRateio(this);

            // 4. What the rules of the form read.
            Regras.UsarServicoeMercadoria = p.UsarServicoeMercadoria;
            Regras.InformarCFOPNaContratacao = p.InformarCFOPNaContratacao;
            Regras.DadosFiscaisEmCompra = p.DadosFiscaisEmCompra;
            Regras.DadosFiscaisEmCompraVenda = p.DadosFiscaisEmCompraVenda;
            Regras.DevolucaoComFinanceiro = p.DevolucaoComFinanceiro;
            Regras.UsarLocalPorItem = p.UsarLocalPorItem;
            Regras.UsarCategoriaPorItem = p.UsarCategoriaPorItem;
            Regras.CfopPorItem = p.UsarCFOPPorItem;
            Regras.UsarFretePorItem = p.UsarFretePorItem;
            Regras.UsarEmbalagem = p.UsarEmbalagem;
            Regras.PedirBemConsumidor = p.PedirBemConsumidor;
            Regras.BemEmServicoContratado = p.UsarBemContratacaoServicos;
            Regras.UsarEspecificacaoProduto = p.UsarEspecificacaoProduto;
            Regras.EmpresaRetemISS = p.RetemISS;
            Regras.EmpresaSubstitutaICMS = p.SubstitutoTributario;
            Regras.GerarDPMP = p.GerarDPMP;
            Regras.CalcularPIS = p.CalcularPIS;
            // Several settings are stored twice, in Regras for the rule functions and in a member
            // for the rest of the editor; the paired assignments keep both copies equal.
            Regras.ISSDigitalBH = ISSDigitalBH = UsarBHISSDigital();
            Regras.IntegracaoContabil = IntegracaoContabil = p.ContabilizaDocumento;
            Regras.UsarTransfEntreCentroCusto = p.UsarTransfEntreCentroCusto;
            Regras.FaturamentoTerceirizado = FaturamentoTerceirizado = p.UsarFaturamentoTerceirizado;
            Regras.UsarAdiantamento = p.UsarAdiantamento;
            Regras.CentroCustoPorCategoria = p.UsarCCVincCat;
            Regras.ClassificacaoDocSoFiscal = p.ClassificacaoDocSoFiscal;
            Regras.ICMSSTTransporteAdquirido = ICMSSTCTConfigurado = p.ICMSSTCTConfigurado;
            Regras.RestEdEdicaoDocSaidaSRemessa = p.TravarNoDocumento;
            Regras.PersonalizacaoCliente11 = PersonalizacaoCliente11();
            Regras.PersonalizacaoCliente15 = PersonalizacaoCliente15();
            Regras.PersonalizacaoCliente16 = PersonalizacaoCliente16();
            Regras.PersonalizacaoCliente17 = PersonalizacaoCliente17();
            Regras.PersonalizacaoCliente24 = PersonalizacaoCliente24();
            Regras.PersonalizacaoCliente31 = PersonalizacaoCliente31();
            Regras.PersonalizacaoCliente32 = PersonalizacaoCliente32();
            Regras.PersonalizacaoCliente33 = PersonalizacaoCliente33();
            Regras.PersonalizacaoCliente34 = PersonalizacaoCliente34();
            Regras.ExisteCor = Existe(QStringLiteral("select 1 from COR"));
            Regras.ExisteOrdemDeServico = Existe(QStringLiteral("select 1 from OrdemServico"));
            Regras.ExistePadraoNoLado = Existe(QStringLiteral("select 1 from %1 where Tipo='Padrão'").arg(Estado.NomeTabela));
            LerDireitosDoOperador(Regras);
            RetencaoNaContratacao = p.RetentorTributosContratacao;
            TributosFederaisNaEmissao = p.TratarTributosFederais;
            SubstitutoTributario = p.SubstitutoTributario;
            // Needs Regras complete, the operator's rights included. The financial part is decided
            // next, and both results are read by CriarConjuntos and ConfigurarGuias further down.
            Fiscal = GruposFiscaisDoTipo(tipo, lado, Regras);
            GrupoST = Fiscal.ST;
            Estado.Financeiro = TemParteFinanceira(tipo, lado, Regras);

            // 5. Panels, tabs and the side's data sets.
            const TipoDeDocumento t = TipoDeDocumentoDoEditor(tipo, lado);
            LinhaDoFiltro = t.LinhaDoFiltro();
            if (ModuloDados)
                TabelaEdicao.setConnection(&ModuloDados->Empresa);
            TabelaEdicao.setName(lado == Lado::Receber ? QStringLiteral("Docrec") : QStringLiteral("Docpag"));
            // The kind's own filter is the third line, after the key, so a document of another
            // kind is not loaded even when its number is typed.
            TabelaEdicao.setSql(QStringList{QStringLiteral("select * from %1").arg(Estado.NomeTabela.toLower()),
                                            QStringLiteral("where NUMINT=:CHAVE"), LinhaDoFiltro});
            // Open without a key before the details: each detail then opens once, on the empty
            // master, and is not read again when the base opens the new record.
            TabelaEdicao.open();
            Janela = JanelaDoTipo(tipo, lado, modo, windowTitle(), Regras);
            // Has to come before CriarConjuntos, which looks through the tabs to learn whether the
            // PIS/COFINS and ISS data are shown.
            Guias = GuiasDoEditor(tipo, lado, modo, Regras);
            CriarConjuntos();
            sf::AdicionarCamposDosItens(*this);
            PrepararTributos();
            LigarGrades();
            ConfigurarCabecalho();
            ConfigurarItens();
            ConfigurarGuias();
            // What the screen state shows again is what the kind shows.
            visivelNoTipo_.clear();
            // Taken after the configuration steps and with isHidden, not isVisible: the window
            // itself is not on screen yet, so isVisible would be false for all of them.
            // VisivelNoTipo answers from this list later.
            for (QWidget *w : {static_cast<QWidget *>(dbgVencimentos), static_cast<QWidget *>(lblParcelas),
                               static_cast<QWidget *>(lblQuitacaoParcela), static_cast<QWidget *>(lblBaixarAdiantamentos),
                               static_cast<QWidget *>(lblImagemParcelaQuitacao), static_cast<QWidget *>(gbxEntrada),
                               static_cast<QWidget *>(edtDATACOMP), static_cast<QWidget *>(lblDATACOMP)})
                visivelNoTipo_.emplace_back(w, !w->isHidden());

            // 6. Forecasts.
            const QString previsao = sf::leitura::Parametro("UsarPrevisão").toUpper();
            // The parameter selects the side: "S" covers both, "P" the payables and "R" the
            // receivables. A receivable of kind 1 thus gets forecasts under "S" or "R" but not
            // under "P".
            if (TiposComPrevisao.Contem(tipo)
                && (previsao == u"S" || (previsao == u"P" && !Estado.Receber) || (previsao == u"R" && Estado.Receber))) {
                Previsao = new TEdicaoDocFinanceiroPrevisao(this);
                // the row's forecast is chosen on the document's side, around its due date
                Previsao->Receber = Estado.Receber;
                // The due date is read when asked for, so the forecast follows what the user has
                // typed since. A closed data set or a blank field yields an invalid date.
                Previsao->Vencimento = [this] {
                    const db::Field *f = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("DATAVENC")) : nullptr;
                    return f && !f->isNull() ? f->asDateTime().date() : QDate();
                };
            }
            sf::LigarPrevisaoDosCentrosDeCusto(*this);

            // 7. The window's name and title.
            const QString nome = t.NomeDaJanela(modo);
            if (!nome.isEmpty())
                setObjectName(CriarIdentificadorValido(this, nome));
            setWindowTitle(Janela.Legenda);

            // 8. Lookups of the header.
            AbrirConsultas();

            // 9. The kind's details, the classification and the mode.
            {
                TAmpulheta ampulheta;
                sf::LigarTransferenciaEntreCentros(*this);
                // Placed after the lookups and the grid bindings, because which details open now
                // depends on the controls that already show them.
                AbrirDetalhes();
                if (!TiposSemClassificacao.Contem(tipo)) {
                    // the dialog itself waits for its first use: most documents never open it
                    classificacaoNoTipo_ = true;
                    sf::LigarBotoesDaClassificacao(*this);
                    sf::LigarRateioDaClassificacao(*this);
                    sf::LigarDistribuicaoDaClassificacao(*this);
                }
                sf::LigarComposicaoDoHistorico(*this);
                sf::LigarEstorno(*this);
                sf::LigarSugestoesDeHistorico(*this);
                sf::LigarComissoesPagas(*this);
                sf::LigarEmbalagens(*this);
                sf::LigarRequisicaoDoItem(*this);
                sf::LigarBensDestino(*this);
                sf::MontarOrigemDaTransferencia(*this);
                sf::LigarPadrao(*this);
                sf::LigarGuardaDasLinhasContabeis(*this);
                TratarEsc = Estado.EscFecha;
                PrepararVerificacoesDoPagamento(*this);
                PrepararVerificacoesDaQuitacao(*this);
                PrepararGuardasDaEdicao(*this);
                PrepararVerificacoesFinais(*this);
                InstalarEventosCampos(*this);
                // 10. The editing base.
                Inicializar();
                // A routine of the window, and the screen changes it keeps, reach every data set by
                // name, not through Conjunto.
                if (TemRotina())
                    AbrirAdiados();
            }
            connect(pgcInfo, &QTabWidget::currentChanged, this,
                    Protegido(this, QStringLiteral("TEdicaoDocFinanceiro::pgcInfoChange"),
                              [this] {
                                  // The page's waiting data sets open before the accounting tab is
                                  // prepared, so that step finds their rows loaded.
                                  AbrirAdiadosDaPagina(pgcInfo->currentWidget());
                                  if (tbsContabilizacao && pgcInfo->currentWidget() == tbsContabilizacao)
                                      LancamentosAoMostrarContabilizacao(*this);
                              }));
            LigarGuiasDosTributos();
            LigarCalculoPorcentual();
            sf::LigarInspetoresDeExtras(*this);
            sf::LigarTeclasDoEditor(*this);
            sf::LigarExtrasDosItens(*this);
            sf::LigarImportacaoDeOrcamento(*this);
            // a routine reaches controls by name as it likes: it finds every page made
            if (TemRotina()) {
                ConteudoDasPaginasAdiadas();
                Classificacao();
            }
            // The editing base's data sets outlive this part of the window as it is destroyed: their
            // handlers stop here once it is going.
            QPointer<TEdicaoDocFinanceiro> eu(this);
            // Both guards are needed. The QPointer goes null only late in the destruction, in the
            // QWidget part, when this class's members are already gone; the shared flag turns
            // false at the start of the destructor and outlives the window.
            std::shared_ptr<const bool> vivo = vivo_;
            // Once a record is found its values are read first, then the screen is fitted to them,
            // and the work that follows a load runs last on a settled window.
            edtNumint->OnRegistroBuscado.chain([eu, vivo](QObject *) {
                if (*vivo && eu) {
                    eu->LerDocumentoCarregado();
                    eu->AjustarTela();
                    sf::AposCarregarDocumento(*eu);
                }
            });
            // The document changed where the screen depends on it.
            dtsTabelaEdicao.onDataChange.chain([eu, vivo](db::DataSource &, db::Field *campo) {
                static const QStringList campos{QStringLiteral("CODDOC"), QStringLiteral("CODFIS"), QStringLiteral("LOCAL"),
                                                QStringLiteral("CLIENTE"), QStringLiteral("FORNECEDOR"), QStringLiteral("indFinal"),
                                                QStringLiteral("VALORLCTO"), QStringLiteral("SITPGTO")};
                // A null field means that the notice is not about a single column, and it is
                // ignored here; a load is handled by the chained handler above.
                if (*vivo && eu && campo && campos.contains(campo->fieldName(), Qt::CaseInsensitive))
                    eu->AjustarTelaUmaVez();
            });
            TabelaEdicao.afterCancel.chain([eu, vivo](db::Dataset &) {
                if (*vivo && eu)
                    eu->AjustarTelaUmaVez();
            });
            AjustarTela();
        } catch (const EAbort &) {
            abortado = true;
        }
    });
    if (abortado)
        throw EAbort();
}

// Tears the window down in the order its parts depend on each other: the flag that silences the
// handlers, the pending XML, the controls, and then the details from the last created to the
// first.
TEdicaoDocFinanceiro::~TEdicaoDocFinanceiro()
{
    *vivo_ = false;
    sf::DescartarXMLDaGravacao(TabelaEdicao);
    // The controls go before the data sets they show.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // Details before their masters: a master closed first would have its open details read again.
    for (auto d = conjuntos_.rbegin(); d != conjuntos_.rend(); ++d)
        (*d)->close();
}

// The rules ask for their data sets by name many times a document, nearly always spelt the same:
// each spelling is folded and looked up once.
int TEdicaoDocFinanceiro::IndiceDoConjunto(const QString &componente) const
{
    // Answers with a position in conjuntos_ and fontes_, or -2 for the master and -1 for a name
    // this kind does not have. Absent names are remembered too, so repeated questions about them
    // cost one lookup.
    if (const auto g = porGrafia_.constFind(componente); g != porGrafia_.cend())
        return *g;
    int indice = -1;
    // Both master names lead to TabelaEdicao whatever the side, so a rule may use either one.
    if (componente.compare(QStringLiteral("qryDocrec"), Qt::CaseInsensitive) == 0
        || componente.compare(QStringLiteral("qryDocpag"), Qt::CaseInsensitive) == 0)
        indice = -2;
    else if (const auto i = indice_.constFind(componente.toLower()); i != indice_.cend())
        indice = *i;
    // Emptying the table at this size bounds the memory that varied spellings could take; the
    // entries are rebuilt from indice_ as they are asked for.
    if (porGrafia_.size() > 1024)
        porGrafia_.clear();
    porGrafia_.insert(componente, indice);
    return indice;
}

// Finds a data set by name and opens it if it was still waiting, so merely asking may run a query.
// To learn whether it waits without opening it, use Adiado. Null means the kind has no such set.
db::Dataset *TEdicaoDocFinanceiro::Conjunto(const QString &componente) const
{
    const int i = IndiceDoConjunto(componente);
    if (i == -2)
        return const_cast<db::Dataset *>(&TabelaEdicao);
    if (i < 0)
        return nullptr;
    AbrirAdiado(i);
    return conjuntos_[size_t(i)].get();
}

// Tells whether the data set is still to be opened, without causing it. Before AbrirDetalhes sizes
// adiados_ the bounds test makes the answer false.
bool TEdicaoDocFinanceiro::Adiado(const QString &componente) const
{
    const auto i = indice_.constFind(componente.toLower());
    return i != indice_.cend() && size_t(*i) < adiados_.size() && adiados_[*i];
}

// Opens one waiting data set, preceded by any waiting masters up the chain. An index beyond
// adiados_, or one not waiting, does nothing, so callers need not check first.
void TEdicaoDocFinanceiro::AbrirAdiado(int indice) const
{
    if (size_t(indice) >= adiados_.size() || !adiados_[indice])
        return;
    // The mark goes down before the open, because opening fires handlers that may ask for this
    // same set by name; they then find it no longer waiting and do not start a second open.
    adiados_[indice] = false;
    db::Dataset *d = conjuntos_[indice].get();
    // Its master first, when it waits too: the detail reads the master's row.
    if (db::DataSource *m = d->masterSource(); m && m->dataset())
        for (size_t j = 0; j < conjuntos_.size(); ++j)
            if (conjuntos_[j].get() == m->dataset())
                AbrirAdiado(int(j));
    if (!d->isActive())
        d->open();
}

// Needed where code reaches the data sets without going through Conjunto: a routine attached to
// the window, and the save, which must see every detail.
void TEdicaoDocFinanceiro::AbrirAdiados()
{
    for (size_t i = 0; i < adiados_.size(); ++i)
        AbrirAdiado(int(i));
}

// Opens the waiting sets that some control on the page shows. One matching control is enough,
// hence the break; the positions in adiados_ and fontes_ refer to the same data set.
void TEdicaoDocFinanceiro::AbrirAdiadosDaPagina(QWidget *pagina)
{
    if (!pagina)
        return;
    for (size_t i = 0; i < adiados_.size(); ++i)
        if (adiados_[i])
            for (QWidget *w : pagina->findChildren<QWidget *>())
                if (ControleDoConjunto(w) == fontes_[i].get()) {
                    AbrirAdiado(int(i));
                    break;
                }
}

namespace {

// Makes a deferred page's controls as the page first shows.
class AoMostrarAPagina : public QObject {
public:
    AoMostrarAPagina(QWidget *pagina, std::function<void()> aoMostrar) : QObject(pagina), aoMostrar_(std::move(aoMostrar))
    {
        pagina->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        if (ev->type() == QEvent::Show && aoMostrar_) {
            // The function is moved out and the member emptied before the call, so a further show
            // event raised while the page is being built does not build it twice.
            auto f = std::move(aoMostrar_);
            aoMostrar_ = nullptr;
            f();
        }
        return QObject::eventFilter(o, ev);
    }

private:
    std::function<void()> aoMostrar_;
};

} // namespace

// True when the window has a script compiler or was requested by a program with a positive number.
// In both cases code may reach controls and data sets by name, so the constructor gives up the
// deferrals.
bool TEdicaoDocFinanceiro::TemRotina() const
{
    return CompiladorPascal || (Solicitante && Solicitante->IdPrograma > 0);
}

// Records a page whose controls are to be made later, with the names they will have. FilhoPeloNome
// uses those names to build the page early when one of its controls is asked for.
void TEdicaoDocFinanceiro::AdiarConteudoDaPagina(QWidget *pagina, QStringList nomes, std::function<void()> montar)
{
    if (!pagina || !montar)
        return;
    // The focus chain is circular, so the widget before the window is the last one in it at this
    // moment. It marks the place in the tab order where the page's controls would have gone, and
    // the counter orders pages deferred at the same place.
    paginasAdiadas_.push_back({pagina, window()->previousInFocusChain(), std::move(nomes), std::move(montar), ++ordemDasAdiadas_});
    QPointer<QWidget> alvo(pagina);
    new AoMostrarAPagina(pagina, [this, alvo] {
        if (alvo)
            ConteudoDaPagina(alvo);
    });
}

bool TEdicaoDocFinanceiro::ConteudoAdiado(const QWidget *pagina) const
{
    return std::any_of(paginasAdiadas_.cbegin(), paginasAdiadas_.cend(), [pagina](const PaginaAdiada &p) { return p.Pagina == pagina; });
}

// Builds everything deferred for this page, which may have been deferred in several pieces. The
// index advances only past other pages' entries, because building removes the current one and the
// next slides into its position.
void TEdicaoDocFinanceiro::ConteudoDaPagina(QWidget *pagina) const
{
    for (std::size_t i = 0; i < paginasAdiadas_.size();)
        if (paginasAdiadas_[i].Pagina == pagina)
            MontarPaginaAdiada(i);
        else
            ++i;
}

void TEdicaoDocFinanceiro::ConteudoDasPaginasAdiadas() const
{
    while (!paginasAdiadas_.empty())
        MontarPaginaAdiada(0);
}

void TEdicaoDocFinanceiro::MontarPaginaAdiada(std::size_t i) const
{
    // The entry leaves the list before anything is made. Its builder may look for controls by
    // name, and an entry still listed would be built again from inside itself.
    PaginaAdiada p = std::move(paginasAdiadas_[i]);
    paginasAdiadas_.erase(paginasAdiadas_.begin() + std::ptrdiff_t(i));
    if (!p.Pagina)
        return;
    QWidget *raiz = p.Pagina->window();
    QWidget *cauda = raiz->previousInFocusChain();
    // Once the base is initialised, the children already on the page are noted so that just the
    // new ones are connected. Before that the list is not needed, since Inicializar has yet to
    // take the window's controls.
    const QList<QWidget *> antigos = Inicializado ? p.Pagina->findChildren<QWidget *>() : QList<QWidget *>();
    p.Montar();
    // made after the base took the window's controls: taken now, as they would have been
    if (Inicializado) {
        auto *eu = const_cast<TEdicaoDocFinanceiro *>(this);
        for (QWidget *w : p.Pagina->findChildren<QWidget *>())
            if (!antigos.contains(w))
                eu->ConectarControle(w);
    }
    // New widgets join the chain's end; they go back to where they would have been made, each
    // made one carrying its own children along. Qt moves a widget in the chain only next to
    // widgets that take focus: the others stay where they are, and the new ones follow the
    // nearest one before their place.
    const auto focavel = [](const QWidget *w) { return w->focusPolicy() != Qt::NoFocus; };
    QList<QWidget *> novos;
    // Everything after the old tail up to the window was added by the builder, since new widgets
    // join the end of the chain.
    for (QWidget *w = cauda->nextInFocusChain(); w && w != raiz; w = w->nextInFocusChain())
        novos.append(w);
    // Falls back to the page itself when the remembered widget is gone or now belongs to another
    // window; setTabOrder works only within one window.
    QWidget *antes = p.Depois && p.Depois->window() == raiz ? p.Depois.data() : p.Pagina.data();
    // after those deferred at the same point before it and made already
    quint64 ordemAntes = 0;
    // With A deferred first and B second at the same point, building A and then B puts B after A's
    // last control. Building B first leaves A no earlier neighbour, so A goes right after the
    // common point and lands before B. Either way the order is A, B.
    for (const PaginaMontada &m : std::as_const(paginasMontadas_))
        if (p.Depois && m.Depois == p.Depois && m.Ordem < p.Ordem && m.Ordem > ordemAntes && m.Ultimo && m.Ultimo->window() == raiz) {
            antes = m.Ultimo;
            ordemAntes = m.Ordem;
        }
    // Steps back to a widget that takes focus. Reaching the window, or starting without an anchor,
    // ends the walk.
    while (antes && antes != raiz && !focavel(antes))
        antes = antes->previousInFocusChain();
    QList<QWidget *> movidos;
    for (QWidget *w : std::as_const(novos)) {
        // Skips widgets that take no focus and those inside one already moved, as its children
        // travelled with it.
        if (!focavel(w) || std::any_of(movidos.cbegin(), movidos.cend(), [w](QWidget *m) { return m->isAncestorOf(w); }))
            continue;
        if (antes)
            QWidget::setTabOrder(antes, w);
        antes = w;
        movidos.append(w);
    }
    if (!movidos.isEmpty())
        paginasMontadas_.push_back({p.Depois, movidos.back(), p.Ordem});
    // made on a page already showing: shown now, not after the event loop turns, and then laid
    // out (a layout leaves hidden widgets out, and a page in its own show defers its layout)
    if (p.Pagina->isVisible())
        for (QWidget *w : std::as_const(novos))
            if (w->parentWidget() == p.Pagina && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
    if (QLayout *l = p.Pagina->layout())
        l->activate();
    // Names looked up and not found earlier may exist now, so both name caches start afresh.
    filhosPeloNome_.clear();
    ausentesPeloNome_.clear();
}

// Creates the classification dialog on first use. It returns null for kinds that have none, so
// callers must allow for that; asking also has the cost of building it.
TEdicaoDocFinanceiroCls *TEdicaoDocFinanceiro::Classificacao() const
{
    if (!classificacaoNoTipo_ || classificacao_)
        return classificacao_;
    auto *eu = const_cast<TEdicaoDocFinanceiro *>(this);
    classificacao_ = new TEdicaoDocFinanceiroCls(eu, Estado.Receber, Previsao != nullptr);
    classificacao_->Previsao = Previsao;
    // made after the base took the window's controls: its own are taken as they would have been
    if (Inicializado) {
        eu->ConectarControle(classificacao_);
        for (QWidget *w : classificacao_->findChildren<QWidget *>())
            eu->ConectarControle(w);
    }
    filhosPeloNome_.clear();
    ausentesPeloNome_.clear();
    return classificacao_;
}

void TEdicaoDocFinanceiro::RegistrarEventosDeScript()
{
    // the routine is about to run and reaches the window's controls by name
    Classificacao();
    TEdicaoBase::RegistrarEventosDeScript();
}

// Finds a control by name, building the part of the window that holds it when that part was
// deferred. The results are cached because the screen rules ask for the same names over and over.
QWidget *TEdicaoDocFinanceiro::FilhoPeloNome(const QString &nome) const
{
    if (classificacaoNoTipo_ && !classificacao_ && TEdicaoDocFinanceiroCls::NomesDosControles().contains(nome))
        Classificacao();
    for (std::size_t i = 0; i < paginasAdiadas_.size(); ++i)
        if (paginasAdiadas_[i].Nomes.contains(nome)) {
            MontarPaginaAdiada(i);
            break;
        }
    QPointer<QWidget> &kept = filhosPeloNome_[nome];
    // A cached pointer counts only while the widget is alive, still bears the name and is still
    // inside this window; otherwise the tree is searched again.
    if (kept && kept->objectName() == nome && isAncestorOf(kept))
        return kept;
    // gone, renamed or moved away: asked again; an absent one only once the tree has changed
    const quint64 geracao = GeracaoDaArvore(const_cast<TEdicaoDocFinanceiro *>(this));
    if (!kept) {
        const auto a = ausentesPeloNome_.constFind(nome);
        // An absence holds for the tree generation it was found in. While that number is unchanged
        // no search is made; once the tree has changed the name is looked for again.
        if (a != ausentesPeloNome_.cend() && *a == geracao)
            return nullptr;
    }
    kept = findChild<QWidget *>(nome);
    if (kept)
        ausentesPeloNome_.remove(nome);
    else
        ausentesPeloNome_.insert(nome, geracao);
    return kept;
}

// Gives the data source without opening a waiting data set, unlike Conjunto. LigarGrades can
// therefore bind grids without triggering their queries.
db::DataSource *TEdicaoDocFinanceiro::FonteDoConjunto(const QString &componente) const
{
    const int i = IndiceDoConjunto(componente);
    if (i == -2)
        return const_cast<db::DataSource *>(&dtsTabelaEdicao);
    return i < 0 ? nullptr : fontes_[size_t(i)].get();
}

// Null for kinds without items, whichever side they are on. For the others the call goes through
// Conjunto and so may open the items.
db::Dataset *TEdicaoDocFinanceiro::ItensDoDocumento() const
{
    if (!MostraItens(Estado.TipoDocumento))
        return nullptr;
    return Conjunto(Estado.Receber ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit"));
}

db::Dataset *TEdicaoDocFinanceiro::Vencimentos() const
{
    return Conjunto(Estado.Receber ? QStringLiteral("qryDocrecvc") : QStringLiteral("qryDocpagvc"));
}

// Turns the plan for the kind and side into data sets with their sources, then links details to
// masters. It needs Estado, Regras, Fiscal and Guias filled, as the conditions are drawn from
// them.
void TEdicaoDocFinanceiro::CriarConjuntos()
{
    const int tipo = Estado.TipoDocumento;
    const Lado lado = Estado.Receber ? Lado::Receber : Lado::Pagar;
    const ParametrosDoEditor &p = Estado.Parametros;
    CondicoesDosConjuntos c;
    c.UsarComposicaoProduto = p.UsarComposicaoProduto;
    c.IntegracaoContabil = IntegracaoContabil;
    c.PersonalizacaoCliente28 = PersonalizacaoCliente28();
    c.ParteFinanceira = Estado.Financeiro;
    c.UsarTransfEntreCentroCusto = p.UsarTransfEntreCentroCusto;
    c.ExisteOrdemDeServico = Regras.ExisteOrdemDeServico;
    // The extra table is probed only when the setting is on, and must have at least two columns; a
    // missing table counts as 0 and switches the extras off.
    c.CamposExtrasConTrp = p.UsarCamposExtrasConTrp && ColunasDaTabela(QStringLiteral("DOCRECConTrpX")) >= 2;
    c.CamposExtrasVenda = p.UsarCamposExtrasVenda && ColunasDaTabela(QStringLiteral("DOCRECVendaX")) >= 2;
    c.FaturamentoTerceirizado = p.UsarFaturamentoTerceirizado;
    c.RetemISS = p.RetemISS;
    c.RetemSestSenatRPA = p.RetemSestSenatRPA;
    c.AbaFiscal = Fiscal.Guia || Fiscal.GuiaReduzida;
    c.AbaPisCofins = false;
    c.LancamentoBancario = Estado.Financeiro && p.LancamentoBancarioNaQuitacao;
    for (const GuiaVisivel &g : Guias) {
        if (g.Qual == Guia::PISCOFINS)
            c.AbaPisCofins = true;
        if (g.Qual == Guia::ISS)
            c.DadosIssMunicipal = true;
    }
    plano_ = ConjuntosDoEditor(tipo, lado, c);
    for (const ConjuntoCriado &cc : plano_) {
        // The master is TabelaEdicao, a member opened by the constructor, so the plan's entry for
        // it makes no new data set.
        if (cc.PapelDoConjunto == Papel::Mestre)
            continue;
        auto d = std::make_unique<db::Dataset>(cc.Componente);
        d->setSql(cc.Sql);
        // The tag carries the plan's mark to the editing base's save: 0 for after the master, 1
        // for before it, -1 for not saved.
        d->setTag(cc.Marca);
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        // The dictionary's labels, and the links the save fills, at every opening.
        d->beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        d->afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        auto f = std::make_unique<db::DataSource>(d.get());
        // The position is taken before the push, so it is the one the new set is about to occupy.
        // conjuntos_ and fontes_ must grow together, because a single index serves both.
        indice_.insert(cc.Componente.toLower(), int(conjuntos_.size()));
        // A name asked for before its data set existed may be remembered as absent; the answers by
        // spelling are dropped with each addition.
        porGrafia_.clear();
        conjuntos_.push_back(std::move(d));
        fontes_.push_back(std::move(f));
    }
    // Links once every data set exists: a detail may hang on a later one.
    for (const ConjuntoCriado &cc : plano_) {
        db::Dataset *d = cc.PapelDoConjunto == Papel::Mestre ? nullptr : Conjunto(cc.Componente);
        if (!d)
            continue;
        if (cc.PapelDoConjunto == Papel::Detalhe) {
            d->setLockType(db::LockType::BatchOptimistic);
            // found only by its master's key (each link compared by equality): a new record's
            // details are emptied where they stand, not read again
            d->setNoRowsWithoutMasterKey(true);
            d->setMasterSource(FonteDoConjunto(cc.Mestre));
        } else {
            // Lists offered by the editor have no master and are not written back, hence
            // read-only.
            d->setLockType(db::LockType::ReadOnly);
        }
        AdicionarComponente(*d);
        AdicionarComponente(*FonteDoConjunto(cc.Componente));
    }
}

// Binds each grid to its side's data set. Where the plan has no such set the grid stays without a
// source, so the table can name sets that exist only for some kinds.
void TEdicaoDocFinanceiro::LigarGrades()
{
    const bool r = Estado.Receber;
    const std::pair<TGradeEdicao *, QString> grades[] = {
        {dbgVencimentos, r ? QStringLiteral("qryDocrecvc") : QStringLiteral("qryDocpagvc")},
        {grdDocpagev, QStringLiteral("qryDocpagev")},
        {grdCategoria, QStringLiteral("qryDocpagev")},
        {grdDocpagcc, QStringLiteral("qryDocpagcc")},
        {grdDocfinBA, QStringLiteral("qryDocrecba")},
        {grdLctctbPro, QStringLiteral("qryLcba2")},
        {grdVendedores, QStringLiteral("qryDocrecvnd")},
        {grdEntradaMaterialAplicado, QStringLiteral("qryEntradaMaterialAplicado")},
        {grdObservacaoFiscalEFD, QStringLiteral("qryObservacaoFiscal")},
        {grdDocpagcp, QStringLiteral("qryDocpagcp")},
    };
    for (const auto &[grade, conjunto] : grades)
        if (db::DataSource *fonte = FonteDoConjunto(conjunto))
            grade->setDataSource(fonte);
    // The bank document of the settlement is the bank entry's.
    edtCodCheque->DefinirDataSource(FonteDoConjunto(QStringLiteral("qryDiario")));
    edtCodCheque->DefinirDataField(QStringLiteral("CODDOC"));
}

// Opens at once the details the user will see first and marks the rest as waiting. A set waits
// when the plan wants it open but nothing in view shows it; Conjunto, a tab change, focus on its
// control or the save opens it later.
void TEdicaoDocFinanceiro::AbrirDetalhes()
{
    // The sources shown where the window opens: outside the tabs or on the current one, and any
    // a field box shows, whose text the document's value fills as it loads, wherever it is.
    QSet<const db::DataSource *> vistas;
    for (QWidget *w : findChildren<QWidget *>())
        if (const db::DataSource *f = ControleDoConjunto(w)) {
            if (!qobject_cast<const ui::DatasetGrid *>(w)) {
                vistas.insert(f);
                continue;
            }
            bool emOutraPagina = false;
            // A tab widget keeps its pages inside an internal stack, so a page of pgcInfo is its
            // grandchild. Climbing from the grid, the first such ancestor that is not the current
            // page means the grid is out of view.
            for (QWidget *p = w->parentWidget(); p && p != this; p = p->parentWidget())
                if (p->parentWidget() && p->parentWidget()->parentWidget() == pgcInfo && p != pgcInfo->currentWidget()) {
                    emOutraPagina = true;
                    break;
                }
            if (!emOutraPagina)
                vistas.insert(f);
        }
    // From here on the deferral is in force. While this list was empty, AbrirAdiado and Adiado
    // treated every data set as not waiting.
    adiados_.assign(conjuntos_.size(), false);
    for (const ConjuntoCriado &cc : plano_) {
        if (!cc.Aberto || cc.PapelDoConjunto == Papel::Mestre)
            continue;
        const int i = indice_.value(cc.Componente.toLower());
        db::Dataset *d = conjuntos_[i].get();
        // A master that stays closed leaves its details closed.
        if (db::DataSource *m = d->masterSource(); m && m->dataset() && m->dataset() != &TabelaEdicao
                                                   && !m->dataset()->isActive() && !Adiado(m->dataset()->name()))
            continue;
        if (!vistas.contains(fontes_[i].get())) {
            adiados_[i] = true;
            continue;
        }
        // The items grid is kept from following the load row by row; it refreshes once the
        // controls are enabled again.
        if (d == ItensDoDocumento())
            d->disableControls();
        d->open();
        if (d == ItensDoDocumento())
            d->enableControls();
    }
}

// Prepares the read-only lists behind the header and opens those that need no parameter. The two
// lookups with :LOCAL and :FORNECEDOR, and the sector and shift lists, are prepared here but not
// opened.
void TEdicaoDocFinanceiro::AbrirConsultas()
{
    const TipoDeDocumento t = TipoDeDocumentoDoEditor(Estado.TipoDocumento, Estado.Receber ? Lado::Receber : Lado::Pagar);
    db::Connection *empresa = ModuloDados ? &ModuloDados->Empresa : nullptr;
    auto preparar = [&](db::Dataset &d, const QStringList &sql) {
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        if (empresa)
            d.setConnection(empresa);
        AdicionarComponente(d);
    };
    // The document types the kind accepts become quoted texts for the IN list: two types A and B
    // give 'A', 'B'.
    QStringList tipos;
    for (const QString &texto : TextosDosDocumentos(t.Documentos))
        tipos << QLatin1Char('\'') + texto + QLatin1Char('\'');
    preparar(qryDocumento, {QStringLiteral("select CODDOC, DESCDOC, TIPO, MODFISCAL from DOCUMENT"),
                            QStringLiteral("where TIPO in (%1)").arg(tipos.join(QStringLiteral(", "))),
                            QStringLiteral("order by DESCDOC")});
    preparar(qryDocumentoPrincipal,
             {QStringLiteral("select CODDOC, TIPO, MODFISCAL from DOCUMENT"),
              QStringLiteral("where TIPO in ('Conta a pagar/receber', 'Cobrança', 'Despesa', 'Cartão de crédito')")});
    preparar(qryDocumentoBanco, {QStringLiteral("select CODDOC, Tipo from DOCBCO")});
    preparar(qryContaDaQuitacao, {QStringLiteral("select NOMEBANCO, CODCONTA from CONTA"),
                                  QStringLiteral("where INATIVA is null or INATIVA='N'"), QStringLiteral("order by NOMEBANCO")});
    // The condition added to the operations list. With SemCondicao the text stays empty, leaving a
    // blank line in the SQL that the server ignores.
    QString operacoes;
    switch (t.OperacoesOferecidas) {
    case Operacoes::Padrao: operacoes = QStringLiteral("and (MODOCTRL is null or MODOCTRL='' or MODOCTRL='E')"); break;
    case Operacoes::SoE: operacoes = QStringLiteral("and MODOCTRL='E'"); break;
    case Operacoes::SoEDeVenda: operacoes = QStringLiteral("and MODOCTRL='E' and (eVenda is null or eVenda='S')"); break;
    case Operacoes::SoI: operacoes = QStringLiteral("and MODOCTRL='I'"); break;
    case Operacoes::SemCondicao: break;
    }
    preparar(qryOperacao, {QStringLiteral("select OPERACAO, DESCOPE, MODOCTRL from OPERACAO"),
                           QStringLiteral("where 1=1"), QStringLiteral("and coalesce(USAR,'S')='S'"), operacoes,
                           QStringLiteral("order by DESCOPE")});
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // A return brings goods in although it sits on the receivable side, so it too is offered the
    // "E" codes.
    const bool entrada = !Estado.Receber || TiposDeRetorno.Contem(Estado.TipoDocumento);
    // The three lines must keep this order: ReabrirListaDeCFOP replaces the line at index 2 when
    // the document's date calls for codes of another length.
    preparar(qryCodfis, {QStringLiteral("select CODFIS, DESCCOD, NATUREZA, EFinanceiro from CODFIS"),
                         QStringLiteral("where NATUREZA='%1'").arg(entrada ? QStringLiteral("E") : QStringLiteral("S")),
                         QStringLiteral("and LEN(CODFIS)=%1").arg(DigitosDoCfop(hoje))});
    preparar(qryBuscarCodigoIBGEFilial,
             {QString::fromUtf8("select m.CódigoIBGE from LOCAL l join FILIAL f on f.FILIAL=l.FILIAL"),
              QString::fromUtf8("join Municípios m on m.Cidade=f.CIDADE and m.UF=f.ESTADO"),
              QStringLiteral("where l.LOCAL=:LOCAL")});
    preparar(qryBuscaInfoDoFornecedor, {QStringLiteral("select CIDADE, ESTADO from CADASTRO where NUMCAD=:FORNECEDOR")});
    // The free lists of sectors and shifts: the values the receivables already hold.
    preparar(qrySetor, {QStringLiteral("select distinct Setor from DOCREC where Setor is not null order by Setor")});
    preparar(qryTurno, {QStringLiteral("select distinct Turno from DOCREC where Turno is not null order by Turno")});
    for (db::Dataset *d : {&qryDocumento, &qryDocumentoPrincipal, &qryDocumentoBanco, &qryOperacao, &qryCodfis, &qryContaDaQuitacao}) {
        try {
            d->open();
        } catch (const std::exception &) {
            // A list whose table this database lacks stays closed; the rules that need it pass.
        }
    }
}

// Shapes the header for the kind: each rule function says what is shown, under which caption and
// on which column, and this method applies it. Controls that do not apply are hidden with Ocultar,
// so they lose their column as well.
void TEdicaoDocFinanceiro::ConfigurarCabecalho()
{
    const int tipo = Estado.TipoDocumento;
    const Lado lado = Estado.Receber ? Lado::Receber : Lado::Pagar;
    auto *documento = findChild<QWidget *>(QStringLiteral("pnlDocumento"));

    const Contraparte c = ContraparteDoTipo(tipo, lado);
    if (!c.Visivel) {
        OcultarContraparte(*this);
    } else {
        lblContraparte->setText(c.Rotulo);
        edtContraparte->DefinirDataField(c.Coluna);
    }
    if (c.OcultaTipoNumeroSerie)
        Ocultar({lblDocumento, documento, edtCoddoc, edtNumdoc, edtSerdoc});

    const DataDeMovimento d = DataDeMovimentoDoTipo(tipo, lado, Regras);
    if (d.Visivel) {
        lblDataMovimento->setText(d.Rotulo);
        edtDataMovimento->DefinirDataField(d.Coluna);
    } else {
        Ocultar({lblDataMovimento, edtDataMovimento});
    }

    const DocumentoVinculado v = DocumentoVinculadoDoTipo(tipo, lado);
    if (v.Visivel) {
        lblDocumentoVinculado->setText(v.Rotulo);
        edtDocumentoVinculado->DefinirDataField(v.Coluna);
        edtDocumentoVinculado->setToolTip(v.Dica);
    } else {
        Ocultar({lblDocumentoVinculado, edtDocumentoVinculado});
    }

    const CamposDoCabecalho h = CamposDoCabecalhoDoTipo(tipo, lado, Regras);
    // Without a label given, the one matching the control's name is used. Showing touches
    // visibility alone, while hiding also unbinds, so a control hidden here needs its column set
    // again if it is to return.
    auto campo = [](bool mostra, QWidget *controle, QWidget *rotulo = nullptr) {
        if (!rotulo)
            rotulo = RotuloDe(controle);
        if (mostra)
            Mostrar({controle, rotulo}, true);
        else
            Ocultar({controle, rotulo});
    };
    campo(h.RegistroDeEntrada, edtRegistroDeEntrada);
    campo(h.EmissaoNotaFiscal, chkEmissaoNotaFiscal, lblEmissaoNotaFiscal);
    campo(h.Comprador, edtComprador);
    campo(h.GerarRemessa, chkGerarRemessa);
    if (h.CaixaConsumidor.isEmpty()) {
        Ocultar({chkConsumidorFinal});
    } else {
        chkConsumidorFinal->setText(h.CaixaConsumidor);
        // The check box serves two columns with different codings: indFinal takes the values of
        // ValorDeConsumidorFinal, any other column "S" and "N". The values are set before the
        // binding, so the first display already compares with the right ones.
        chkConsumidorFinal->ValueChecked = h.ColunaConsumidor == u"indFinal" ? ValorDeConsumidorFinal(true) : QStringLiteral("S");
        chkConsumidorFinal->ValueUnchecked = h.ColunaConsumidor == u"indFinal" ? ValorDeConsumidorFinal(false) : QStringLiteral("N");
        chkConsumidorFinal->DefinirDataSource(&dtsTabelaEdicao);
        chkConsumidorFinal->DefinirDataField(h.ColunaConsumidor);
    }
    campo(h.EnderecoDeEntrega, gbxEnderecoEntrega);
    lblEnderecoEntrega->setVisible(h.CaixaConsumidor == QStringLiteral("Consumidor Final"));
    // Hiding the box as a group does not unbind the edits inside it, so each is disconnected on
    // its own.
    if (!h.EnderecoDeEntrega)
        for (auto *e : gbxEnderecoEntrega->findChildren<TDBEdicao *>())
            Desligar(e);
    campo(h.Frete, gbxFrete);
    campo(h.FinNfe, edtFinNfe);
    campo(h.CupomVinculado, edtCupomVinculado);
    if (auto *emissao = findChild<QWidget *>(QStringLiteral("edtEmissaoCupomVinculado")))
        campo(h.CupomVinculado, emissao);
    campo(h.NotaEntradaCliente, edtNotaEntradaCliente);
    campo(h.VendaDeServico, edtVendaDeServico);
    if (h.ColunaChaveNFe.isEmpty())
        Ocultar({lblChaveNFe, edtChaveNFe});
    else
        edtChaveNFe->DefinirDataField(h.ColunaChaveNFe);
    campo(h.MeioPagamentoNFe, edtMeioPagamentoNFe);
    campo(h.IndOP, edtIndOP);
    campo(h.Processo, edtProcesso);
    campo(h.Contrato, edtContrato);
    campo(h.OperacaoANP, edtOperacaoANP, lblOperacaoANP);
    if (h.OperacaoANP && !h.RotuloOperacaoANP.isEmpty())
        lblOperacaoANP->setText(h.RotuloOperacaoANP);
    campo(h.ComplementoRetornoDeVenda, chkComplementoRetornoDeVenda);
    campo(h.NumrefNFComplementar, edtNumrefNFComplementar);
    if (!h.RotuloHistorico.isEmpty())
        lblHistorico->setText(h.RotuloHistorico);
    lblImportarOrcamento->setVisible(h.ImportacaoDeOrcamento);
    lblBuscarOS->setVisible(h.BuscarOS);
    if (h.BuscarOS)
        lblBuscarOS->setToolTip(QStringLiteral("Buscar ordem de serviço"));
    lblPadrao->setVisible(h.Padrao);
    if (h.Padrao)
        lblPadrao->setText(h.LegendaPadrao);
    lblBuscarEntrada->setVisible(h.BuscarEntrada);
    lblRecalculaTotais->setVisible(h.RecalculaTotais);
    lblPedido->setVisible(h.BuscarPedido);
    sf::LigarBuscarPedido(*this);
    sf::LigarConsultaDoPedidoDoItem(*this);
    // Hidden before ConfigurarPrevisao, which runs next; ConfigurarItens later tests this link to
    // decide whether its row is worth keeping.
    lblRealizar->setVisible(false);
    sf::ConfigurarPrevisao(*this);
}

// Sets up the items grid of the document's side and hides the other side's. For a kind without
// items both go, and nothing below that point is applied.
void TEdicaoDocFinanceiro::ConfigurarItens()
{
    const int tipo = Estado.TipoDocumento;
    const Lado lado = Estado.Receber ? Lado::Receber : Lado::Pagar;
    TGradeEdicao *grade = GradeDeItens();
    TGradeEdicao *outra = Estado.Receber ? dbgDocpagit : dbgDocfinit;
    outra->setVisible(false);
    if (!MostraItens(tipo)) {
        grade->setVisible(false);
        // Kinds without items keep the row for the links the header shows there ("Padrão",
        // and "Realizar" with "Baixar previsões" where forecasts are used).
        if (auto *ligacoes = findChild<QWidget *>(QStringLiteral("pnlLigacoesItens")))
            ligacoes->setVisible(!lblPadrao->isHidden() || !lblRealizar->isHidden());
        return;
    }
    // The columns come from the list given next and not from the data set's fields, so the
    // selection must follow this call.
    grade->setUseDatasetFields(false);
    grade->setSelected(AjustarColunasDoGrid(ColunasDoForm(lado), ColunasRemovidasDoGrid(tipo, lado, Regras),
                                            ColunasSubstituidasDoGrid(tipo)));
    grade->setDataSource(FonteDoConjunto(Estado.Receber ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit")));
    // What the kind forbids editing is locked column by column. ItensDoDocumento also locks the
    // quantity, since such items are taken over as they stand.
    const SomenteLeitura s = SomenteLeituraDoTipo(tipo, lado, Regras);
    if (s.ValorUnitario)
        MarcarCampoGradeSomenteLeitura(*grade, QStringLiteral("VALOR"));
    if (s.IPIItem)
        MarcarCampoGradeSomenteLeitura(*grade, QStringLiteral("IPI"));
    if (s.PesoLiquido)
        MarcarCampoGradeSomenteLeitura(*grade, QStringLiteral("PesoLiquido"));
    if (s.ItensDoDocumento)
        for (const char *c : {"NUMREF", "Codref", "COMPLEMENTO", "LOCALIT", "CategoriaIT", "CentroCustoIT"})
            MarcarCampoGradeSomenteLeitura(*grade, QString::fromLatin1(c));
    if (s.Quantidade || s.ItensDoDocumento)
        MarcarCampoGradeSomenteLeitura(*grade, QStringLiteral("QTDE"));
    if (s.LocalDoCabecalho)
        edtLocal->DefinirSomenteLeitura(true);
    if (s.Contraparte)
        edtContraparte->DefinirSomenteLeitura(true);
}

// Fits the tabs and their panels to the kind, after the header and the items. Several steps
// override what ConfigurarCabecalho did or move panels between tabs, so the blocks are not free to
// change places.
void TEdicaoDocFinanceiro::ConfigurarGuias()
{
    const int tipo = Estado.TipoDocumento;
    const bool receber = Estado.Receber;
    const bool financeiro = Estado.Financeiro;
    const ParametrosDoEditor &p = Estado.Parametros;

    // The visible tabs, in their order, with their captions.
    for (int i = 0; i < pgcInfo->count(); ++i) {
        QWidget *pagina = pgcInfo->widget(i);
        bool visivel = false;
        // Tabs are matched by object name. A page missing from Guias is hidden; a listed one takes
        // the new caption only when the rule gives one.
        for (const GuiaVisivel &g : Guias)
            if (g.Nome == pagina->objectName()) {
                visivel = true;
                if (!g.Legenda.isEmpty())
                    static_cast<ui::TabSheet *>(pagina)->setCaption(g.Legenda);
            }
        ui::setPageVisible(pagina, visivel);
    }
    pgcInfo->setCurrentWidget(tbsPrincipal);

    // The window and its buttons.
    if (Janela.Dialogo) {
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
        btnIncluir->setVisible(false);
        btnCancelar->setText(Janela.LegendaFechar);
        btnOK->setVisible(true);
    }
    // For kinds 10 to 12 the two buttons get their own actions. The base's connections are cut
    // first, otherwise a click would run the old action and the new one.
    if (const int tipo = TipoDocumento(); tipo >= 10 && tipo <= 12) {
        disconnect(btnOK, &QPushButton::clicked, this, nullptr);
        connect(btnOK, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoDocFinanceiro::btnOKClick"), [this] { OKDaTransferencia(); }));
        disconnect(btnCancelar, &QPushButton::clicked, this, nullptr);
        connect(btnCancelar, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoDocFinanceiro::btnCancelarClick"), [this] { FecharTransferencia(); }));
    }
    if (Janela.TravadaNoDocumento)
        TravarDocumentoAtual();
    btnExcluir->setVisible(Janela.ExcluirVisivel);
    // the document's own delete: its refusals and its linked remittance, then the base's
    disconnect(btnExcluir, &QPushButton::clicked, this, nullptr);
    connect(btnExcluir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoDocFinanceiro::btnExcluirClick"), [this] {
                if (sf::ExcluirDocumento(*this))
                    AbrirNovoregistro();
            }));
    btnTransferir->setVisible(Janela.Transferir);
    connect(btnTransferir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoDocFinanceiro::btnTransferirClick"), [this] { sf::btnTransferirClick(*this); }));
    lblValorlcto->setText(Janela.RotuloDoValor);
    edtValorlcto->DefinirSomenteLeitura(Janela.ValorSomenteLeitura);
    sf::LigarReter(*this, Janela.ReterValor);

    // The plain kinds and the forecasts keep their value and instalment on the main tab.
    auto *valores = findChild<QWidget *>(QStringLiteral("pnlValores"));
    // The value panel is moved to the main tab. Changing a widget's parent hides it in Qt, hence
    // the explicit show after it has joined the new layout.
    if (TiposPlanos.Contem(tipo) || TiposDePrevisao.Contem(tipo)) {
        valores->setParent(pnlFinanceiro);
        auto *l = new QVBoxLayout(pnlFinanceiro);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(valores);
        valores->show();
    } else {
        pnlFinanceiro->setVisible(false);
    }
    if (tipo == 41)
        Mostrar({lblParcelas, dbgVencimentos, lblQuitacaoParcela, edtDatavenc, lblDatavenc}, false);
    // Advances have no down payment or instalments, so the entry box loses its title and keeps the
    // due and competence dates. Kind 40 alone also shows the settled mark and the grid of
    // write-offs.
    if (TiposDeAdiantamento.Contem(tipo)) {
        gbxEntrada->setTitle(QString());
        Mostrar({edtValor, RotuloDe(edtValor), lblParcelas, dbgVencimentos}, false);
        // Mostrar only hid the box; without this it would stay bound to its column.
        Desligar(edtValor);
        lblDatavenc->setText(QStringLiteral("Vencimento"));
        lblDATACOMP->setText(QStringLiteral("Competência"));
        if (tipo == 40) {
            edtQuitado->setText(QStringLiteral("Quitado"));
        } else {
            Ocultar({edtQuitado});
        }
        Mostrar({grdDocfinBA, lblPrevisaoBaixa}, tipo == 40);
        Mostrar({lblDataPrevisao, edtDataPrevisao, lblValorPrevisao, edtValorPrevisao}, false);
    } else {
        Mostrar({grdDocfinBA, lblPrevisaoBaixa}, false);
    }
    // Forecasts show a tolerance in place of value, settlement and instalments. Kind 35 adds the
    // expected value, and kind 36 drops issue and due dates in favour of the link that generates
    // forecasts.
    if (TiposDePrevisao.Contem(tipo)) {
        Ocultar({lblValorlcto, edtValorlcto, edtQuitado});
        Mostrar({lblParcelas, dbgVencimentos, lblQuitacaoParcela, lblBaixarAdiantamentos, lblImagemParcelaQuitacao}, false);
        gbxEntrada->setTitle(QString());
        lblDatavenc->setText(QStringLiteral("Vencimento"));
        lblDATACOMP->setText(QStringLiteral("Competência"));
        Mostrar({lblTolerancia, edtTolprev}, true);
        Mostrar({lblValprev, edtValprev}, tipo == 35);
        if (tipo == 36)
            Ocultar({edtDatavenc, lblDatavenc, edtDataemi, lblDataemi});
        lblGerarPrevisao->setVisible(tipo == 36);
        // The account expected to pay or receive comes up beside the value.
        auto *conta = new QLabel(receber ? QStringLiteral("Conta corrente prevista para recebimento")
                                         : QStringLiteral("Conta corrente prevista para pagamento"),
                                 valores);
        conta->setObjectName(QStringLiteral("lblContaPrevista"));
        valores->layout()->addWidget(conta);
        // The account box is taken from its own place and given to the value panel, so it needs
        // showing again after the move.
        edtConta->setParent(valores);
        valores->layout()->addWidget(edtConta);
        edtConta->show();
        Ocultar({edtVALPREV});
    } else {
        Ocultar({lblTolerancia, edtTolprev, lblValprev, edtValprev});
        lblGerarPrevisao->setVisible(false);
    }

    // Advances written off by the instalments.
    lblBaixarAdiantamentos->setVisible(p.UsarAdiantamento && !TiposDeAdiantamento.Contem(tipo) && financeiro);
    // Without advances in use the column that ties an instalment to one has nothing to show.
    if (!p.UsarAdiantamento)
        RemoverCampoSelecionadoGrade(*dbgVencimentos, QStringLiteral("NUMADT"));
    // The payment method appears under PersonalizacaoCliente17 alone: for kinds 4, 5, 7 and 8 on
    // either side, and for 0 and 40 on the payable side.
    const bool formaDePagamento = Regras.PersonalizacaoCliente17
                                  && (ConjuntoDeTipos{4, 5, 7, 8}.Contem(tipo) || (!receber && (tipo == 0 || tipo == 40)));
    if (!formaDePagamento)
        Ocultar({lblFormaDePagamento, edtFormaDePagamento});
    // Bar code, payee and PIX details belong to documents to be paid; a receivable, or a payable
    // without a financial part, hides them and frees their columns.
    if (receber || !financeiro)
        Ocultar({pnlCodigoBarras, edtCodBarras, edtCodBarraDigitado, edtTipoCodigoDeBarras, edtSacaval, lblPIX});
    const bool imagens = !receber && !Regras.PersonalizacaoCliente16 && financeiro;
    Mostrar({lblImagemDocumento, lblImagemParcelaQuitacao}, imagens);
    // The competence date shows when there is a financial part and the company uses it, or for
    // kind 20 under PersonalizacaoCliente17. Forecasts and advances are exempt from the hiding,
    // having captioned it for themselves above.
    const bool competencia = (financeiro && p.UsarDataDeCompetencia) || (tipo == 20 && Regras.PersonalizacaoCliente17);
    if (!competencia && !TiposDePrevisao.Contem(tipo) && !TiposDeAdiantamento.Contem(tipo))
        Ocultar({lblDATACOMP, edtDATACOMP});
    const bool autorizacao = !receber && financeiro && UsarAutorizacaoPgto();
    if (!autorizacao)
        Ocultar({lblAutorizador, edtAutorizador});
    if (!financeiro) {
        Mostrar({gbxContabilizacaoQuitacao}, false);
        lblRefazerLctosPro->setText(QStringLiteral("Recalcular lançamentos"));
    }
    if (financeiro) {
        gbxEntrada->setEnabled(false);
        dbgVencimentos->setEnabled(false);
    }

    // Settlement.
    grbDocUsadoQuitacao->setTitle(receber ? QStringLiteral("Recebido em") : QStringLiteral("Pago em"));
    grbDocUsadoQuitacao->setVisible(p.LancamentoBancarioNaQuitacao);
    gbxCheque->setVisible(p.ChequeNaQuitacao);
    if (!p.UsarValorPrevisao)
        Ocultar({lblDataPrevisao, edtDataPrevisao, lblValorPrevisao, edtValorPrevisao});
    pgcOutrosValores->setCurrentWidget(tbsOutrosValoresQuitacao);
    // The external fuelling lines: on the fuelling tab of kind 44, on the complement tab of the
    // works' payable.
    grdDocpagcp->setUseDatasetFields(false);
    grdDocpagcp->setSelected({QStringLiteral("NUMREF\t8\tProduto"), QStringLiteral("QTDE\t10\tQuantidade"),
                              QStringLiteral("VALOR\t12\tValor total")});
    // The works' payable carries the fuelling box on its complement tab; kind 44 keeps it where
    // the form put it, and for the rest it is hidden.
    if (tipo == 0 && !receber) {
        auto *l = new QVBoxLayout(tbsComplemento);
        gbxAbastecimento->setParent(tbsComplemento);
        l->addWidget(gbxAbastecimento);
        gbxAbastecimento->show();
    } else if (tipo != 44) {
        gbxAbastecimento->setVisible(false);
    }
    // Kind 44 shows the settlement fields but does not let them be edited.
    if (tipo == 44)
        for (QWidget *w : {static_cast<QWidget *>(edtQuitado), static_cast<QWidget *>(edtDataQuitacao), tbsOutrosValoresQuitacao,
                           static_cast<QWidget *>(edtValorPago), static_cast<QWidget *>(grbDocUsadoQuitacao),
                           static_cast<QWidget *>(gbxContabilizacaoQuitacao)})
            w->setEnabled(false);

    // Fiscal.
    const bool guiaFiscal = Fiscal.Guia || Fiscal.GuiaReduzida;
    if (!Fiscal.IPI)
        Mostrar({gbxIPI, gbxIPIDespesas}, false);
    if (!Fiscal.ST)
        Mostrar({gbxSubstTrib}, false);
    if (receber) {
        const bool retorno = TiposDeRetorno.Contem(tipo);
        lblICMS->setText(retorno ? QStringLiteral("ICMS creditado") : QStringLiteral("ICMS debitado"));
        lblIPI->setText(retorno ? QStringLiteral("IPI creditado") : QStringLiteral("IPI debitado"));
        // Kinds 19 and 20 offer the invoice-issue mark. The header step may have hidden the box
        // and cleared its column, so both the visibility and the binding are set again here.
        if (tipo == 19 || tipo == 20) {
            Mostrar({chkEmissaoNotaFiscal, lblEmissaoNotaFiscal}, true);
            chkEmissaoNotaFiscal->DefinirDataField(QString::fromUtf8("EmissãoNotaFiscal"));
        }
        Ocultar({chkTemCredICMS});
    } else {
        chkTemCredICMS->DefinirDataSource(&dtsTabelaEdicao);
        chkTemCredICMS->DefinirDataField(QStringLiteral("OutOpTemCredICMS"));
    }
    Mostrar({lblDiferencaAliquota, edtDiferencaAliquota}, !receber && ConjuntoDeTipos{0, 22, 23, 34, 40}.Contem(tipo));
    // A kind without items takes its ICMS figures from a box of its own; with items, the ICMS and
    // IPI boxes are disabled and the single rate is hidden.
    if (TiposSemItens.Contem(tipo) && guiaFiscal) {
        gbxICMSSemItens->setVisible(true);
    } else {
        gbxICMSSemItens->setVisible(false);
        gbxICMS->setEnabled(false);
        gbxIPI->setEnabled(false);
        Mostrar({lblAliqICMS, edtAliqICMS}, false);
    }
    // Comes after the loop that showed the listed tabs, so it has the last word for kind 21.
    if (tipo == 21)
        ui::setPageVisible(tbsObservacoesFiscais, false);
    if (!guiaFiscal)
        Ocultar({lblCodfis, edtCodfis});
    edtTemBeneficioFiscal->setVisible(false);
    Mostrar({gbxRetICMSSTCT, gbxDIFAL}, false);

    // PIS/COFINS and the service panels.
    const bool servicos = tipo == 1 || tipo == 2 || tipo == 4;
    pnlServicos->setVisible(servicos);
    pnlTransporteEntrada->setVisible(false);
    Mostrar({lblNatFrt, edtNatFrt}, false);
    const Despesas despesas = DespesasDoTipo(tipo, receber ? Lado::Receber : Lado::Pagar, Regras);
    pnlDespesas->setVisible(despesas.Painel);
    pnlDocrecSV->setVisible(despesas.Servico == PainelDeServico::VendaDeServico);
    pnlServicoContratado->setVisible(despesas.Servico == PainelDeServico::ServicoContratado);
    pnlAutonomo->setVisible(despesas.Servico == PainelDeServico::Autonomo);
    // The service panel moves to the other-expenses tab when the rules ask for it there: the sale
    // panel for a service sale, the contracted-service panel otherwise.
    if (despesas.ServicoNaGuiaOutrasDespesas) {
        QWidget *painel = despesas.Servico == PainelDeServico::VendaDeServico ? pnlDocrecSV : pnlServicoContratado;
        auto *l = new QVBoxLayout(tbsOutrasDespesas);
        painel->setParent(tbsOutrasDespesas);
        l->addWidget(painel);
        painel->show();
    }
    // The column exists for use on the payable side when the rules allow it; elsewhere its box is
    // hidden and unbound. findChild may give null, which Ocultar accepts.
    if (!despesas.ICMSDESPNI || receber)
        Ocultar({findChild<QWidget *>(QStringLiteral("edtICMSDESPNI"))});

    // Accounting.
    if (!p.UsarCentroDeCustoNaCtb)
        Mostrar({lblDistribuirCCPro, lblDistribuirCCQui}, false);

    // Classification: with a category per item the items give the categories, and the
    // installation's own rule gives kind 13 its cost centres from the items too.
    if (Regras.UsarCategoriaPorItem) {
        // The categories are worked out from the items, so typing them in these grids is closed
        // off.
        grdDocpagev->setEnabled(false);
        grdCategoria->setEnabled(false);
        if (IntegracaoContabil)
            Mostrar({lblDistribuirCCPro, lblDistribuirCCQui}, false);
        if (tipo == 13 && Regras.PersonalizacaoCliente24)
            grdDocpagcc->setEnabled(false);
    }

    // The municipal service tax: each side's columns under its captions.
    for (const CampoDoISS &c : CamposDaGuiaISS(tipo, receber ? Lado::Receber : Lado::Pagar)) {
        if (c.Controle == u"TipoNegócioDES30") {
            edtTipoNegocioDES->DefinirDataField(c.Coluna);
            if (!c.Rotulo.isEmpty())
                lblTipoNegocioDES->setText(c.Rotulo);
        } else if (c.Controle == u"Preposto") {
            edtPreposto->DefinirDataField(c.Coluna);
            lblPreposto->setText(c.Rotulo);
        } else if (c.Controle == u"ExigibilidadeISSQNDES30" && !c.Rotulo.isEmpty()) {
            lblExigibilidadeISSQNDES->setText(c.Rotulo);
        }
    }
    if (!receber)
        Ocultar({lblNaturezaOperacaoNFSE, edtNatOpeNFSE, edtRegimeEspecialDES, RotuloDe(edtRegimeEspecialDES), lblCEI, edtCEI,
                 lblArt, edtArt, grdEntradaMaterialAplicado, lblEntradaMaterialAplicado, bvlEntradaMaterialAplicado});

    // Outsourced billing.
    cbxFaturarTerceirizado->addItems({QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("J")});
}

// Starts a new record and clears what the editor remembers about the last one: the transfer and
// reversal marks, the loaded invoice and status, the ISS supplier and the forecast tick.
void TEdicaoDocFinanceiro::AbrirNovoregistro()
{
    TEdicaoBase::AbrirNovoregistro();
    // The base may get here during its own initialisation, before the rest of the window is ready;
    // the resets wait until it is complete.
    if (!Inicializado)
        return;
    TransferenciaCancelada = false;
    CadastroAlterado = false;
    DevolucaoDeConsumo = true;
    // An invalid QVariant removes the dynamic property, so the new document is not taken for one
    // whose reversal was applied.
    setProperty("EstornoAplicado", QVariant());
    ISSRetido = false;
    if (Estado.TipoDocumento == 8)
        sf::EsquecerDestinosDosBens(*this);
    Estado.RecalcularIRRFDoMes = true;
    if (cbxBaixarPrevisoes)
        cbxBaixarPrevisoes->setChecked(false);
    FaturaCarregada = 0;
    SituacaoCarregada.clear();
    fornecedorDoISS_.clear();
    if (Estado.Parametros.UsarSimplificacaoOperacional)
        AplicarModoSimplificado(*this);
    // Follows the resets, since the screen rules read the state they cleared.
    AjustarTela();
    // the agreement of the last sale's customer is not this one's
    if (Estado.TipoDocumento == 14 || Estado.TipoDocumento == 42)
        AplicarConvenioDoCliente(*this);
}

// Turns off the base's aggregates and then the field handlers, so rows can be rewritten without
// setting off the rules. ReabilitarAgregados undoes both in the opposite order.
void TEdicaoDocFinanceiro::DesabilitarAgregados()
{
    // a failed save puts the rows back with the handlers off: the snapshot is read from the row
    // keyed last first, as the save left it
    if (GravandoDocumento)
        TomarFotoAdiadaNaSuaLinha();
    TEdicaoBase::DesabilitarAgregados();
    DesligarEventosCampos(*this);
}

// The field handlers return first, so that whatever the base triggers when disparar is true
// already finds them connected.
void TEdicaoDocFinanceiro::ReabilitarAgregados(bool disparar)
{
    LigarEventosCampos(*this);
    TEdicaoBase::ReabilitarAgregados(disparar);
}

void TEdicaoDocFinanceiro::FormShow()
{
    // Entries start at the issue date, the generated documents at their OK.
    const int tipo = Estado.TipoDocumento;
    // The first focus is set before the base shows the form: the issue date for kinds 8 and 9, and
    // the OK button for 10, 11 and 12.
    if ((tipo == 8 || tipo == 9) && edtDataemi)
        edtDataemi->setFocus();
    else if ((tipo == 10 || tipo == 11 || tipo == 12) && btnOK)
        btnOK->setFocus();
    TEdicaoBase::FormShow();
    // The master's after-open handler is kept once the base has finished showing, so the copy
    // includes what was attached up to then.
    if (TabelaEdicao.afterOpen)
        AfterOpenDoMestre = TabelaEdicao.afterOpen.handler();
}

// Wraps the base's save. It opens the waiting details, sends an entry with an automatic transfer
// through a single transaction, and lets everything else take the normal path. Failures come back
// in mensagem, and are also shown when mostrarErros is true.
void TEdicaoDocFinanceiro::GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar)
{
    // The entries' rule and template errors met by the checks and inside the transaction are
    // shown once, after the commit or the rollback.
    TErrosDoLancamentoNaTela erros;
    // The save, its checks and its own work see every data set of the kind, open before the
    // snapshot that a failed save puts back.
    try {
        AbrirAdiados();
    } catch (const std::exception &e) {
        // A detail that cannot be opened stops the save before anything is written, because saving
        // without it would work on an incomplete document.
        mensagem = QString::fromUtf8(e.what());
        if (mostrarErros)
            ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiro::GravarRegistro"),
                              [erro = std::current_exception()] { std::rethrow_exception(erro); });
        return;
    }
    // With automatic movements an entry of kind 8 or 9 and what it generates share one transaction.
    if (!EmTransacaoExterna && Estado.Parametros.MovimentacoesAutomaticas && sf::GeraTransferenciaAutomatica(*this)) {
        mensagem.clear();
        try {
            sf::GravarEmTransacaoUnica(*this, chave);
        } catch (const EAbort &) {
            // The word "abort" marks a silent end: OKDaTransferencia recognises it and raises
            // EAbort instead of showing a message.
            mensagem = QStringLiteral("abort");
        } catch (const std::exception &e) {
            mensagem = QString::fromUtf8(e.what());
            // An EErro carries its own message as a QString, which is preferred to the bytes of
            // what().
            if (const auto *erro = dynamic_cast<const EErro *>(&e))
                mensagem = erro->Mensagem();
            if (mostrarErros)
                ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiro::GravarRegistro"),
                                  [erro = std::current_exception()] { std::rethrow_exception(erro); });
        }
        return;
    }
    {
        // The flag stays up just for this block. DesabilitarAgregados reads it to tell the
        // restoring of rows after a failed save from any other call.
        const TValorTemporario gravando(GravandoDocumento, true, false);
        TEdicaoBase::GravarRegistro(mostrarErros, mensagem, chave, restaurar);
    }
    // Whatever the outcome, a snapshot still pending belongs to the save that just ended and must
    // not be taken later.
    FotoAdiada.Pendente = false;
}

// Handles the window's keys before the base sees them, and opens a waiting data set when one of
// its controls is typed into, clicked or focused.
bool TEdicaoDocFinanceiro::eventFilter(QObject *objeto, QEvent *evento)
{
    // A control of a waiting data set typed or clicked into, whichever way it was reached.
    const QEvent::Type t = evento->type();
    // The window's own keys before the editing base's.
    if (t == QEvent::KeyPress && objeto == QApplication::focusWidget() && isAncestorOf(static_cast<QWidget *>(objeto))) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        bool consumida = false;
        ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiro::FormKeyPress"), [&] {
            if (k == Qt::Key_F3 || k == Qt::Key_F7) {
                consumida = sf::TeclaDeFuncaoDoEditor(*this, k);
                return;
            }
            // Return and Enter are passed on as 13 and Tab as 9; other keys give -1 and continue
            // to the base untouched.
            int tecla = k == Qt::Key_Return || k == Qt::Key_Enter ? 13 : k == Qt::Key_Tab ? 9 : -1;
            if (tecla > 0)
                consumida = sf::TeclaDoEditor(*this, static_cast<QWidget *>(objeto), tecla);
        });
        if (consumida)
            return true;
    }
    if ((t == QEvent::KeyPress || t == QEvent::FocusIn || t == QEvent::MouseButtonPress)
        && std::find(adiados_.begin(), adiados_.end(), true) != adiados_.end() && objeto->isWidgetType())
        for (QWidget *w = static_cast<QWidget *>(objeto); w && w != this; w = w->parentWidget())
            if (const db::DataSource *f = ControleDoConjunto(w)) {
                for (size_t i = 0; i < fontes_.size(); ++i)
                    if (fontes_[i].get() == f)
                        AbrirAdiado(int(i));
                break;
            }
    return TEdicaoBase::eventFilter(objeto, evento);
}

// The base's checks run first, then the document's own. A check that raises an exception stops
// those after it and the save with them.
void TEdicaoDocFinanceiro::AntesDeGravarRegistro()
{
    TEdicaoBase::AntesDeGravarRegistro();
    VerificarAntesDeGravar(*this);
    VerificarTrocaDeCadastro(*this);
    VerificarFaturamento(*this);
}

// Runs as the record is written. The three refusals come before the XML and the document's
// preparation, so a document that may not be saved is turned away before that work is done.
void TEdicaoDocFinanceiro::AoGravarRegistro()
{
    TEdicaoBase::AoGravarRegistro();
    // read inside the save's transaction, beside the writes of the other workstation's remittance
    sf::RecusarSegundaRemessa(*this);
    sf::RecusarItensJaTransferidos(*this);
    sf::RecusarOrdensDeServicoJaVinculadas(*this);
    // the XML file chosen for the document goes in with it, or not at all
    sf::GravarXMLDaGravacao(TabelaEdicao);
    PrepararGravacaoDoDocumento(*this);
}

// The pending accounting entries and the document's follow-up are written before the automatic
// transfer is generated, and the base's own step closes the sequence.
void TEdicaoDocFinanceiro::AposGravarRegistro()
{
    sf::GravarLancamentosPendentes(*this);
    ExecutarAposGravar(*this);
    sf::GerarTransferenciaNaGravacao(*this);
    TEdicaoBase::AposGravarRegistro();
}

// Follow-up of a new document once it is stored. The kept XML and the flags of the save are
// cleared first; then come the printing offer, the renegotiation, the refreshed lists and the
// documents generated from this one.
void TEdicaoDocFinanceiro::AposIncluir()
{
    TEdicaoBase::AposIncluir();
    sf::DescartarXMLDaGravacao(TabelaEdicao);
    CadastroAlterado = false;
    LiberacaoDeAtraso.Concluir();
    sf::OferecerImpressaoDoDocumento(*this);
    sf::RenegociarAposIncluir(*this);
    AtualizarListasDeSetorETurno();
    sf::GerarSimplesRemessaAposGravar(*this);
    sf::GerarTransferenciaAposGravar(*this);
}

// The same clean-up and generated documents as after an insert, without the offer to print and the
// renegotiation.
void TEdicaoDocFinanceiro::AposAlterar()
{
    TEdicaoBase::AposAlterar();
    sf::DescartarXMLDaGravacao(TabelaEdicao);
    CadastroAlterado = false;
    LiberacaoDeAtraso.Concluir();
    AtualizarListasDeSetorETurno();
    sf::GerarSimplesRemessaAposGravar(*this);
    sf::GerarTransferenciaAposGravar(*this);
}

// Cancelling also discards the XML chosen for the document, which would otherwise go in with the
// next save.
void TEdicaoDocFinanceiro::DataSetsCancel()
{
    TEdicaoBase::DataSetsCancel();
    sf::DescartarXMLDaGravacao(TabelaEdicao);
}

void TEdicaoDocFinanceiro::AposExcluir()
{
    TEdicaoBase::AposExcluir();
    AtualizarListasDeSetorETurno();
}

// Deleting the receivable items takes their packaging with them; other details need just the
// base's step.
void TEdicaoDocFinanceiro::AntesDeExcluirDetalhe(db::Dataset &detalhe)
{
    TEdicaoBase::AntesDeExcluirDetalhe(detalhe);
    if (detalhe.name().compare(QStringLiteral("qryDocrecit"), Qt::CaseInsensitive) == 0)
        sf::ExcluirEmbalagensDosItens(*this);
}

// Registers the deletion against a closed period and, for receivables of kind 1, clears
// VendaDeServico in the rows that pointed at the deleted document. A key of zero or less updates
// nothing.
void TEdicaoDocFinanceiro::AposExcluirRegistro()
{
    TEdicaoBase::AposExcluirRegistro();
    RegistrarPeriodoFechado(*this, DocumentoExcluido);
    // A service sale's link to a deleted sale would point at nothing.
    if (Estado.Receber && Estado.TipoDocumento == 1 && DocumentoExcluido > 0) {
        db::Params p;
        p.add(db::Param(QStringLiteral("Numint"))).setValue(DocumentoExcluido);
        ModuloDados->Empresa.execute(QStringLiteral("update docrec set VendaDeServico = null where VendaDeServico = :Numint"), p);
    }
}

void TEdicaoDocFinanceiro::AposFalhaAoGravar()
{
    // The base restores the typed values first; the list of the branch's locals is then loaded for
    // the local that is back in the header.
    TEdicaoBase::AposFalhaAoGravar();
    // The base put back what was typed, the items with their changes, so the next save writes
    // them all, and the tab the operator was on; the branch's locals follow the local put back.
    if (Estado.UsarLocalPorItem())
        ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiro::AposFalhaAoGravar"), [this] { CarregarLocaisDaFilial(*this); });
}

// Reopens the sector and shift lists only when a new value was typed. The flag is lowered before
// the reopening, so each new value causes one refresh.
void TEdicaoDocFinanceiro::AtualizarListasDeSetorETurno()
{
    const auto reabrir = [](db::Dataset &d, bool &novo) {
        if (!novo)
            return;
        novo = false;
        d.close();
        d.open();
    };
    reabrir(qrySetor, NovoSetor);
    reabrir(qryTurno, NovoTurno);
}

// Tells whether the kind itself shows the control, from the list noted at construction. A control
// not on that list answers false, so add it there before asking about it here.
bool TEdicaoDocFinanceiro::VisivelNoTipo(const QWidget *w) const
{
    for (const auto &[controle, visivel] : visivelNoTipo_)
        if (controle == w)
            return visivel;
    return false;
}

// Runs the screen rules with protection against themselves: they write fields, the writes raise
// the data change event, and that event calls this method again.
void TEdicaoDocFinanceiro::AjustarTelaUmaVez()
{
    // The rules write a few fields themselves; their changes do not run the rules again.
    if (ajustando_)
        return;
    // While the grid is being left the adjustment is postponed; TelaPendente records that it is
    // still owed.
    if (SaidaDaGradeEmCurso > 0) {
        TelaPendente = true;
        return;
    }
    ajustando_ = true;
    // The destructor lowers the flag even if a rule raises an exception. Left up, it would block
    // every later adjustment of the screen.
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{ajustando_};
    AjustarTela();
}

// Saves what changed and closes the transfer with an Ok result. Any failure leaves by exception
// before the result is set, so the window stays open.
void TEdicaoDocFinanceiro::OKDaTransferencia()
{
    TAmpulheta ampulheta;
    if (btnAplicar->isEnabled() && RegistroModificado()) {
        QString mensagem;
        // Errors are asked for as text and not shown by the save, as this method raises them
        // itself.
        GravarRegistro(false, mensagem, nullptr, true);
        if (mensagem == QLatin1String("abort"))
            throw EAbort();
        if (!mensagem.isEmpty())
            throw EErro(mensagem);
        // a check that ended the save without a word left it unsaved: the window stays
        if (RegistroModificado())
            throw EAbort();
    }
    ui::setModalResult(this, int(ui::ModalResult::Ok));
    close();
}

// The transfer counts as cancelled only if the window really closed; close returns false when the
// user decides to stay.
void TEdicaoDocFinanceiro::FecharTransferencia()
{
    TAmpulheta ampulheta;
    // closing asks before the typed values are given up; kept, the transfer is not cancelled
    if (close())
        TransferenciaCancelada = true;
}

// Fixes the window on its present document by closing the two ways to reach another, the number
// box and the search button.
void TEdicaoDocFinanceiro::TravarDocumentoAtual()
{
    edtNumint->setEnabled(false);
    btnLocalizar->setVisible(false);
}

// Turns the editor into a dialog for one document. A negative key leaves it an ordinary window,
// zero gives a dialog on a new document, and a positive key loads that document and locks its
// number.
void TEdicaoDocFinanceiro::TornarDialogo(int chave)
{
    if (chave < 0)
        return;
    btnLocalizar->setVisible(false);
    btnIncluir->setVisible(false);
    btnExcluir->setVisible(false);
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnAplicar->setText(QStringLiteral("OK"));
    TratarEsc = true;
    // Removes every connection from the button to this window, so that the base's apply does not
    // run beside the new action.
    disconnect(btnAplicar, nullptr, this, nullptr);
    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoDocFinanceiro::btnOKClick"), [this] {
                btnOKClick();
                // A window that is already closed needs no result, and one not initialised must
                // not report success.
                if (!isVisible() || !Inicializado)
                    return;
                ui::setModalResult(this, int(ui::ModalResult::Ok));
            }));
    if (chave > 0) {
        DefinirTextoDaChave(QString::number(chave));
        BuscarRegistroDaChave();
        edtNumint->setEnabled(false);
        edtDataemi->setFocus();
    }
}

void TEdicaoDocFinanceiro::edtValorlctoButtonClick()
{
    sf::AbrirCalculadoraDoValor(*this);
}

// Adds a times b to the field's present value: with 10 in the field, 3 and 2.5 leave 17.5. The
// result goes through setValue, so the field's handlers run.
void TEdicaoDocFinanceiro::SomarProdutoNoCampo(db::Dataset &dataset, const QString &campo, double a, double b)
{
    db::Field &f = dataset.fieldByName(campo);
    f.setValue(f.asFloat() + a * b);
}

void TEdicaoDocFinanceiro::DividirPelaQuantidade(db::Dataset &dataset, const QString &campo)
{
    const double quantidade = dataset.fieldByName(QStringLiteral("QTDE")).asFloat();
    // A quantity this close to zero counts as missing and raises an error, which also keeps the
    // division below from blowing up.
    if (std::abs(quantidade) <= 4e-7)
        LevantarErro(QStringLiteral("Quantidade do item não foi informada"));
    db::Field &f = dataset.fieldByName(campo);
    f.setValue(f.asFloat() / quantidade);
}

// Returns the trimmed code, or for a blank one the category mask without its dots: a mask "9.99"
// gives "999". With no mask configured it returns "X", so the result is not empty.
QString TEdicaoDocFinanceiro::CategoriaOuMascaraVazia(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (!c.isEmpty())
        return c;
    QString mascara = sf::leitura::Parametro("MASCEVENTO");
    mascara.remove(u'.');
    return mascara.isEmpty() ? QStringLiteral("X") : mascara;
}

// Hides the counterpart and moves the document type into its cells, so the header shows no gap.
void TEdicaoDocFinanceiro::OcultarContraparte(TEdicaoDocFinanceiro &editor)
{
    Ocultar({editor.lblContraparte, editor.edtContraparte});
    // The document type takes the counterpart's place, its description up to the number.
    auto *documento = editor.findChild<QWidget *>(QStringLiteral("pnlDocumento"));
    for (auto *grade : editor.tbsPrincipal->findChildren<QGridLayout *>()) {
        const int onde = grade->indexOf(editor.lblContraparte);
        // Only the grid layout that holds both the counterpart's label and the document panel is
        // rearranged; the others are passed over.
        if (onde < 0 || grade->indexOf(documento) < 0)
            continue;
        int linha, coluna, linhas, colunas;
        // The position is read first, because the label's cell tells where the two moved widgets
        // go: the caption in that cell and the panel across the next three columns.
        grade->getItemPosition(onde, &linha, &coluna, &linhas, &colunas);
        grade->removeWidget(editor.lblDocumento);
        grade->removeWidget(documento);
        grade->addWidget(editor.lblDocumento, linha, coluna);
        grade->addWidget(documento, linha, coluna + 1, 1, 3);
        break;
    }
}

// True when VALOR is above a small tolerance or there is at least one instalment row. Closed data
// sets count as having neither.
bool TEdicaoDocFinanceiro::TemEntradaOuParcelas(TEdicaoDocFinanceiro &editor)
{
    const db::Field *valor = editor.TabelaEdicao.isActive() ? editor.TabelaEdicao.findField(QStringLiteral("VALOR")) : nullptr;
    if (valor && valor->asFloat() > 0.0000004)
        return true;
    db::Dataset *parcelas = editor.Vencimentos();
    return parcelas && parcelas->isActive() && !parcelas->isEmpty();
}

namespace sf {

// Opens the editor from a menu item, whose table, group, module and name are turned into kind,
// mode and side.
void AbrirEdicaoDocFinanceiro(const QString &tabela, const QString &grupo, const QString &modulo, const QString &nome,
                              std::unique_ptr<TSolicitante> solicitante)
{
    const ArgumentosDoEditor a = ArgumentosDoMenu(tabela, grupo, modulo, nome);
    auto *editor = new TEdicaoDocFinanceiro(ui::mainWindow(), a.Tipo, a.Modo, TabelaDoLado(a.LadoDoDocumento),
                                            std::move(solicitante));
    // An editor that did not get initialised is deleted here and not shown; otherwise MostrarForm
    // takes it from there.
    if (editor->NaoInicializado()) {
        delete editor;
        return;
    }
    MostrarForm(editor);
}

// Creates the editor for a calling program and returns it without showing it. The caller must
// check NaoInicializado, since an editor that failed to initialise is returned as well.
TEdicaoDocFinanceiro *EdicaoDocFinanceiro(const QVariantList &parametros, int quantidade)
{
    const ArgumentosDoEditor a = ArgumentosPorNome(parametros, quantidade);
    // A user program reaches the editor only where the operator's menu would take him.
    if (TJanelaPrincipal *principal = JanelaPrincipal()) {
        // Several menu items can lead to the same kind, side and mode; one that is present and
        // released to the operator is enough. Without a main window no menu is consulted.
        const std::vector<TIdDoItem> itens = ItensDoEditor(a.Tipo, a.LadoDoDocumento, a.Modo);
        bool liberado = false;
        for (TIdDoItem i : itens) {
            const QString item = QString::fromUtf8(ItemDoMenu(i).Nome);
            if (TagDoItem(item) != -1 && principal->ItemLiberado(item)) {
                liberado = true;
                break;
            }
        }
        if (!liberado) {
            // The message names the first of the menu items, its caption freed of the '&' that
            // marks the shortcut letter, or a general name when the kind has no item.
            const QString legenda = itens.empty() ? QStringLiteral("Documento financeiro")
                                                  : QString::fromUtf8(ItemDoMenu(itens.front()).Legenda).remove(u'&');
            throw EErro(QStringLiteral("Operador sem permissão para a opção '%1'").arg(legenda));
        }
    }
    auto *editor = new TEdicaoDocFinanceiro(ui::mainWindow(), a.Tipo, a.Modo, TabelaDoLado(a.LadoDoDocumento));
    if (!editor->NaoInicializado())
        editor->TornarDialogo(a.Chave);
    return editor;
}

} // namespace sf
