// Every window the menu opens, on the smallest screen the program supports: it opens inside the
// main window's area, its buttons show without scrolling, no caption is cut, no two controls lie
// over each other, a grid given its columns shows them, and an editor stores what is typed into
// each of its fields. The walk follows the menu table, so a new window joins it by being on the
// menu.
#include "app/RegistrarPrograma.h"
#include "support/Geometria.h"
#include "support/JanelaConectada.h"

#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "platform/db/FieldFormat.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DescricaoDoCodigo.h"
#include "Repositorio/forms/controles/EdicaoNumerica.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QHash>
#include <QScrollBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>
#include <QDialog>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

const QSize kTela(1366, 768);

// Items that end the session rather than open a window.
const QSet<QString> kEncerramSessao = {QStringLiteral("ConectarBancoDeDados"), QStringLiteral("Sair")};

// Controls the system itself keeps read-only in a new record, by object name: skipped while
// they are read-only.
// The document's value, read-only where the document's kind makes it the sum of its items.
const QSet<QString> kSomenteLeitura = {QStringLiteral("edtValorlcto")};
// Editors whose record is a template a run copies, never saved itself: their apply button
// runs the batch. They are looked at, typed into by the field check, and not saved.
const QSet<QString> kModelosDeGeracao = {QStringLiteral("EdicaoFatCadastro"), QStringLiteral("EdicaoFatSVCadastro")};
// Editors whose master is a list of rows in a grid, each written as it is posted: no record is
// included or saved as a whole. They are looked at and typed into by the field check.
const QSet<QString> kListasGravadasPorLinha = {QStringLiteral("EdicaoMedidasDeControle")};

// Fields an operator leaves blank here, by column in capitals, and why.
const QHash<QString, QString> kDeixadosEmBranco = {
    {QStringLiteral("BASECOFINS"), QStringLiteral("o CST do documento não tem base de cálculo")},
    {QStringLiteral("DOCSAIDAESTORNADO"), QStringLiteral("o documento a estornar vem da lista do seu tipo, e seus itens substituem os digitados")},
    {QStringLiteral("DOCENTRADAESTORNADO"), QStringLiteral("o documento a estornar vem da lista do seu tipo, e seus itens substituem os digitados")},
    {QStringLiteral("E_PNEU"), QStringLiteral("um produto não é pneu e combustível ao mesmo tempo: marcar o combustível desmarca o pneu")},
    {QStringLiteral("CPRODANVISA"), QStringLiteral("um produto tem o código na ANVISA ou o motivo da isenção: o motivo digitado limpa o código")},
};

// Fields whose domain a rule narrows, by column: what an operator types there.
const QHash<QString, QString> kValorNoDominio = {
    {QStringLiteral("SERIENFESCAN"), QStringLiteral("900")},
    // a bank file's name is an expression that gives a text
    {QStringLiteral("EXPRESSAOARQPAGAMENTO"), QStringLiteral("'PG' + Data")},
    {QString::fromUtf8("EXPRESSAOARQCOBRANÇA"), QStringLiteral("'CB' + Sequencia")}};

// The rows the database is given so that a code of another table has one to name: the
// codes are those the walk types into a number or a text of that table.
const QString kCadastroSemeado = QStringLiteral("7");
const QString kCategoriaSemeada = QStringLiteral("1");
const QString kCentroDeCustoSemeado = QStringLiteral("ADM");
// A document to return or reverse: of the person above and of the place typed into a document.
const QString kDocumentoSemeado = QStringLiteral("7");
const QString kLocalDigitado = QStringLiteral("Tes");

// Editors that cannot store a new record yet, by item: the refusal each must give, and why.
struct TRecusaEsperada {
    QString mensagem;
    QString motivo;
};
const QString kValorDosItens = QStringLiteral("Valor do documento deve ser maior que zero");
const QString kMotivoDosItens = QStringLiteral("o valor segue os itens, e os itens que o totalizam vêm com o estoque");
// The expenses typed into the header give the document its value, so the first check that
// refuses it is that of the categories.
const QString kCategoriasDosItens = QStringLiteral("Você deve distribuir as categorias");
const QString kMotivoDasCategorias =
    QStringLiteral("as despesas digitadas dão valor ao documento, e as categorias seguem os itens, que vêm com o estoque");
const QString kProdutosUsados = QStringLiteral("Você deve informar os produtos usados");
const QString kMotivoDosProdutos = QStringLiteral("os produtos usados vêm com o estoque");
const QString kAbastecido = QStringLiteral("Total dos valores do abastecimento difere do valor do documento");
const QString kMotivoDoAbastecido = QStringLiteral("a grade dos combustíveis do abastecimento externo ainda não existe");
const QString kNomeDaCaracteristica =
    QStringLiteral("'Teste digitado' não é um identificador válido para ser usado como nome");
const QString kMotivoDaCaracteristica =
    QStringLiteral("o nome da característica é o de uma coluna das tabelas, e o texto digitado tem um branco");
const QString kLimiteDoCliente =
    QString::fromUtf8("Limite de crédito do cliente Cadastro Semeado não foi definido ou é zero. Continuar?");
const QString kMotivoDoLimite =
    QString::fromUtf8("a pessoa semeada não tem limite de crédito, e a pergunta do limite espera o Sim do operador");
// The purchase orders keep their categories in grids of their own, which the walk does not type.
const QString kMotivoDoPedido = QStringLiteral("as categorias do pedido de compra vão em grades próprias, que a volta não digita");
// The sales orders keep their categories in grids of their own as well.
const QString kMotivoDoPedidoDeVenda = QStringLiteral("as categorias do pedido de venda vão em grades próprias, que a volta não digita");
const QString kDocumentoEstornado = QStringLiteral("Documento estornado não foi informado");
const QString kMotivoDoEstornado = QStringLiteral("o documento a estornar vem da lista do seu tipo, que o percurso não digita");
// The fixed assets' occurrences name an active asset, and the walk's company has none.
const QString kBemDaOcorrencia = QStringLiteral("O bem deve ser informado");
const QString kMotivoDoBem = QString::fromUtf8("a lista dos bens está vazia na empresa da volta, e a ocorrência pede um bem ativo");
// A journal entry is saved only with balanced lines, which the walk's header typing does not give.
const QString kPartidaSemLinhas = QStringLiteral("Registro não pode ser gravado");
const QString kMotivoDaPartida = QStringLiteral("o lançamento só é gravado com partidas que se equilibram, e a volta não digita a grade");
// A meter reading names a vehicle, and the walk's company has none.
const QString kVeiculoDaLeitura = QStringLiteral("Informe o veículo da leitura");
const QString kMotivoDaLeitura = QString::fromUtf8("a lista dos veículos está vazia na empresa da volta, e a leitura é de um veículo");
// A consortium names a cost centre and an account, and the walk's company has neither.
const QString kCamposDoConsorcio = QStringLiteral("Todos os campos são obrigatórios");
const QString kMotivoDoConsorcio =
    QString::fromUtf8("os centros de custo e as contas estão vazios na empresa da volta, e o consórcio pede os dois");
// The posting accounts of an asset account name an analytic account of the plan in force.
const QString kContaDoAtivo = QString::fromUtf8("Conta do bem não é analítica ou não foi encontrada");
const QString kMotivoDaContaDoAtivo = QString::fromUtf8("o texto digitado não é uma conta analítica do plano em vigor na empresa da volta");
// A subassembly's code is unique, and the walk types the same code in both subassembly windows.
const QString kCodigoDoSubconjunto = QString::fromUtf8("Já existe um subconjunto com o código Teste digi.");
const QString kMotivoDoSubconjunto =
    QString::fromUtf8("o código do subconjunto é único, e a volta digita o mesmo código nas duas janelas dos subconjuntos");
const QString kCodigoDoPneu = QString::fromUtf8("Já existe um pneu com o código Teste.");
const QString kMotivoDoPneu =
    QString::fromUtf8("o código de um pneu vivo é único, e a volta digita o mesmo código nas duas janelas dos pneus");
// A loading order's value is the sum of its lines, which the walk does not type.
const QString kOrdemSemLinhas = QStringLiteral("Valor da ordem de carregamento deve ser maior que zero");
const QString kMotivoDaOrdem = QString::fromUtf8("o valor da ordem é a soma das suas linhas, e a volta não digita a grade");
// A freight price is a client's, and a contracted one a carrier's: both are picked from their
// lists, which are empty in the walk's company.
const QString kClienteDoPreco = QString::fromUtf8("O campo \"Cliente\" deve ser preenchido.");
const QString kMotivoDoPreco =
    QString::fromUtf8("a lista dos clientes está vazia na empresa da volta, e o preço do frete é de um cliente");
const QString kTransportadoraDoContratado = QString::fromUtf8("O campo \"Transportadora\" deve ser preenchido.");
const QString kMotivoDoContratado =
    QString::fromUtf8("a lista das transportadoras está vazia na empresa da volta, e o frete contratado é de uma transportadora");
// The state apurações are of a state from the registered states, and the walk's company has none.
const QString kUFDaApuracao = QStringLiteral("UF deve ser informada");
const QString kMotivoDaUF = QString::fromUtf8("a lista dos estados está vazia na empresa da volta, e a apuração é de um estado");
// A table with characteristics is named as its table in the database: a plain identifier.
const QString kNomeDaTabela = QString::fromUtf8("'Teste digitado' não é um identificador válido");
const QString kMotivoDoNome = QString::fromUtf8("o nome vira o da tabela no banco, e a volta digita um texto com espaço");
const QHash<QString, TRecusaEsperada> kRecusasEsperadas = {
    {QStringLiteral("SF/imbCustomizacaoTabAgrComCaracteristicas"), {kNomeDaTabela, kMotivoDoNome}},
    {QStringLiteral("LI/immEdicaoApuracaoICMSSTEFD"), {kUFDaApuracao, kMotivoDaUF}},
    {QStringLiteral("LI/immEdicaoApuracaoICMSDifalEFD"), {kUFDaApuracao, kMotivoDaUF}},
    {QStringLiteral("TS/Preosdecontrataodefrete1"), {kTransportadoraDoContratado, kMotivoDoContratado}},
    {QStringLiteral("TS/imnCadastroMontarPrecosContratado"), {kTransportadoraDoContratado, kMotivoDoContratado}},
    {QStringLiteral("TS/immPrecosFrete"), {kClienteDoPreco, kMotivoDoPreco}},
    {QStringLiteral("TS/imcPrecosDeFreteEdicao"), {kClienteDoPreco, kMotivoDoPreco}},
    {QStringLiteral("TS/imcOrdemdecarregamento"), {kOrdemSemLinhas, kMotivoDaOrdem}},
    {QStringLiteral("TS/immOrdemdeCarregamentoEdicao"), {kOrdemSemLinhas, kMotivoDaOrdem}},
    {QStringLiteral("TS/imcOrdemdecarregamentoIM"), {kOrdemSemLinhas, kMotivoDaOrdem}},
    {QStringLiteral("TS/immEdicaoOrdemdecarregamentoIM"), {kOrdemSemLinhas, kMotivoDaOrdem}},
    {QStringLiteral("MT/immSubconjuntoEdicao"), {kCodigoDoSubconjunto, kMotivoDoSubconjunto}},
    {QStringLiteral("PN/immPneuEdicao"), {kCodigoDoPneu, kMotivoDoPneu}},
    {QStringLiteral("AI/imtContabilizacaoAtivoEdicao"), {kContaDoAtivo, kMotivoDaContaDoAtivo}},
    {QStringLiteral("CD/immEdicaoConsorciosZRB"), {kCamposDoConsorcio, kMotivoDoConsorcio}},
    {QStringLiteral("CD/actLctoContabilEdicao"), {kPartidaSemLinhas, kMotivoDaPartida}},
    {QStringLiteral("CD/imPartidaMultipla"), {kPartidaSemLinhas, kMotivoDaPartida}},
    {QStringLiteral("TS/imtLeituraMedidor"), {kVeiculoDaLeitura, kMotivoDaLeitura}},
    {QStringLiteral("MT/imcEquipamentoLeitura"), {kVeiculoDaLeitura, kMotivoDaLeitura}},
    {QStringLiteral("MT/immLeituraDeMedidor"), {kVeiculoDaLeitura, kMotivoDaLeitura}},
    {QStringLiteral("AI/immAdicaoAtivo"), {kBemDaOcorrencia, kMotivoDoBem}},
    {QStringLiteral("AI/immBaixaParcialAtivo"), {kBemDaOcorrencia, kMotivoDoBem}},
    {QStringLiteral("AI/immBaixaTotalAtivo"), {kBemDaOcorrencia, kMotivoDoBem}},
    {QStringLiteral("AI/immBaixaDePassivoAtivo"), {kBemDaOcorrencia, kMotivoDoBem}},
    {QStringLiteral("AI/immTransferenciaAtivo"), {kBemDaOcorrencia, kMotivoDoBem}},
    {QStringLiteral("AI/immReavaliacaoAtivo"), {kBemDaOcorrencia, kMotivoDoBem}},
    {QStringLiteral("VS/imcOrcamentoEdicao"), {kLimiteDoCliente, kMotivoDoLimite}},
    {QStringLiteral("VS/immOrcamentoEdicao"), {kLimiteDoCliente, kMotivoDoLimite}},
    {QStringLiteral("CS/imcPedidoEdicao"), {kCategoriasDosItens, kMotivoDoPedido}},
    {QStringLiteral("CS/immPedidoEdicao"), {kCategoriasDosItens, kMotivoDoPedido}},
    {QStringLiteral("CS/imcEdicaoPedidoOS"), {kCategoriasDosItens, kMotivoDoPedido}},
    {QStringLiteral("CS/immEdicaoPedidoOS"), {kCategoriasDosItens, kMotivoDoPedido}},
    {QStringLiteral("VS/imcPedVendaEdicao"), {kCategoriasDosItens, kMotivoDoPedidoDeVenda}},
    {QStringLiteral("VS/immPedVendaEdicao"), {kCategoriasDosItens, kMotivoDoPedidoDeVenda}},
    {QStringLiteral("PO/immPedidoProducaoEdicao"), {kCategoriasDosItens, kMotivoDoPedidoDeVenda}},

    {QStringLiteral("ES/imCadastroDevolucao"), {kDocumentoEstornado, kMotivoDoEstornado}},
    {QStringLiteral("ES/imCadastroRetorno"), {kDocumentoEstornado, kMotivoDoEstornado}},
    {QStringLiteral("ES/imDevolucao"), {kDocumentoEstornado, kMotivoDoEstornado}},
    {QStringLiteral("ES/imRetorno"), {kDocumentoEstornado, kMotivoDoEstornado}},
    {QStringLiteral("ES/imRetornoVenda"), {kDocumentoEstornado, kMotivoDoEstornado}},
    {QStringLiteral("CS/imtCaracteristicasEdicao"), {kNomeDaCaracteristica, kMotivoDaCaracteristica}},
    {QStringLiteral("CS/imtCaracteristicasPreco1"), {kNomeDaCaracteristica, kMotivoDaCaracteristica}},
    {QStringLiteral("AB/imcAbastecimentoExterno"), {kAbastecido, kMotivoDoAbastecido}},
    {QStringLiteral("AB/immAbastecimentoExternoEdicao"), {kAbastecido, kMotivoDoAbastecido}},
    {QStringLiteral("SF/imcLubrificacao"), {kProdutosUsados, kMotivoDosProdutos}},
    {QStringLiteral("MT/immMTLubrificacao"), {kProdutosUsados, kMotivoDosProdutos}},
    {QStringLiteral("AB/imcAbastecimentoInterno"), {kProdutosUsados, kMotivoDosProdutos}},
    {QStringLiteral("AB/immAbastecimentoInterno"), {kProdutosUsados, kMotivoDosProdutos}},
    {QStringLiteral("SV/imcServicoContratacao"), {kValorDosItens, kMotivoDosItens}},
    {QStringLiteral("SV/imManNSReceber"), {kValorDosItens, kMotivoDosItens}},
    {QStringLiteral("SV/imManNSPagar"), {kValorDosItens, kMotivoDosItens}},
    {QStringLiteral("SV/immContratacaoServico"), {kValorDosItens, kMotivoDosItens}},
    {QStringLiteral("SV/MovServicoLancamentos"), {kValorDosItens, kMotivoDosItens}},
    {QStringLiteral("SV/imNotasPagar"), {kValorDosItens, kMotivoDosItens}},
    {QStringLiteral("CS/immPedidoAtendimento"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imCadastroEntrada"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imcEntradaSimplesFaturamento"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imcEntradaSimplesFaturamentoNaoTributado"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imcEntradaDeMercadoriaEServico"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imcNotaEstoqueVenda"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imcNotaEstoqueVendaOrgaoPublico"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imcSaidaSimplesFaturamento"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imcSaidaSimplesFaturamentoNaoTrubutado"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imEntradaEstoque"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imEntradaConsumoDireto"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imnEntradaSimplesFaturamento"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/imnEntradaSimplesFaturamentoNaoTributado"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/immEntradaDeMercadoriaEServico"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/immSaidaVenda"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/immSaidaVendaOrgaoPublico"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/immSaidaSimplesFaturamento"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("ES/immSaidaSimplesFaturamentoNaoTributado"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("VS/imNotaDeMercadoriaEServico"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("VS/imcExpedicaoEdicao"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("VS/immVendaFT"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("VS/immVendaFTOrgaoPublico"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("VS/immVendaFTSV"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("TS/imcNotafiscaldeservico"), {kValorDosItens, kMotivoDosItens}},
    {QStringLiteral("TS/imcConhecimentodetransporte"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("TS/immNotafiscaldeservico"), {kValorDosItens, kMotivoDosItens}},
    {QStringLiteral("TS/immConhecimentoDeTransporte"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("PO/immExpedicao"), {kCategoriasDosItens, kMotivoDasCategorias}},
    {QStringLiteral("SF/TabelaContaCorrenteSaldo"),
     {QString::fromUtf8("Esta conta não está cadastrada e você não pode incluir uma nova conta nesta edição / "
                        "Você deve informar o número da conta"),
      QString::fromUtf8("os saldos são os de uma conta cadastrada; esta edição não inclui contas, e volta a pedir a conta")}},
    // The registers of machines: the walk types the vehicle row only, and answers the new-machine
    // dialog of a first save with Cancelar, which gives the save up without a word.
    {QStringLiteral("MT/imcEquipamentoEdicao"),
     {QStringLiteral("Informe o prefixo do equipamento"), QStringLiteral("o prefixo é do registro de manutenção, que a volta não digita")}},
    {QStringLiteral("MT/immEquipamentoEdicao"),
     {QStringLiteral("Informe o prefixo do equipamento"), QStringLiteral("o prefixo é do registro de manutenção, que a volta não digita")}},
    {QStringLiteral("TS/imtVeiculoEdicao"),
     {QStringLiteral("btnAplicar clicado e nada foi dito"),
      QString::fromUtf8("a primeira gravação passa pelo diálogo do medidor inicial, que a volta responde com Cancelar")}},
};

// The buttons that close or save a window: never scrolled away, never cut.
const QSet<QString> kBotoesDaJanela = {QStringLiteral("OK"),        QStringLiteral("Aplicar"),  QStringLiteral("Fechar"),
                                       QStringLiteral("Cancelar"),  QStringLiteral("Gravar"),   QStringLiteral("Novo"),
                                       QStringLiteral("Excluir"),   QStringLiteral("Localizar"), QStringLiteral("Confirmar"),
                                       QStringLiteral("Imprimir"),  QStringLiteral("Visualizar")};

QString nomeDe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The part of `w` left visible by its ancestors and by `limite` (global coordinates).
QRect parteVisivel(const QWidget *w, const QRect &limite)
{
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget *p = w->isWindow() ? nullptr : w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return r & limite;
}

// Inside a box that scrolls now.
bool dentroDeRolagem(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto *rolagem = qobject_cast<const QAbstractScrollArea *>(p))
            if (rolagem->verticalScrollBar()->maximum() > 0 || rolagem->horizontalScrollBar()->maximum() > 0)
                return true;
    return false;
}

// Parents whose children are parts of one control, or laid one at a time.
bool paiComposto(const QWidget *pai)
{
    return pai->inherits("QAbstractButton") || pai->inherits("QComboBox") || pai->inherits("QLineEdit")
           || pai->inherits("QAbstractSpinBox") || pai->inherits("QAbstractScrollArea") || pai->inherits("QTabWidget")
           || pai->inherits("QStackedWidget") || pai->inherits("QSplitter") || pai->inherits("QTabBar")
           || pai->inherits("QMdiSubWindow") || pai->inherits("QToolBar") || pai->inherits("QCalendarWidget")
           || pai->inherits("QDateTimeEdit");
}

// Visible sibling controls that lie over each other, one line per pair.
QStringList Sobrepostos(QWidget *janela)
{
    QStringList problemas;
    QList<QWidget *> pais = janela->findChildren<QWidget *>();
    pais.prepend(janela);
    for (QWidget *pai : pais) {
        if (!pai->isVisibleTo(janela) && pai != janela)
            continue;
        if (paiComposto(pai))
            continue;
        QList<QWidget *> filhos;
        for (QWidget *f : pai->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!f->isWindow() && f->isVisibleTo(janela) && !f->objectName().startsWith(QLatin1String("qt_"))
                && f->width() > 0 && f->height() > 0)
                filhos << f;
        for (int i = 0; i < filhos.size(); ++i)
            for (int j = i + 1; j < filhos.size(); ++j)
                if (const QRect comum = filhos[i]->geometry() & filhos[j]->geometry(); !comum.isEmpty())
                    problemas << QStringLiteral("%1 sobre %2 em %3").arg(nomeDe(filhos[i]), nomeDe(filhos[j]), nomeDe(pai));
    }
    return problemas;
}

// The buttons of the window that are cut or scroll away with the fields.
QStringList BotoesEscondidos(QWidget *janela, const QRect &limite)
{
    QStringList problemas;
    for (QPushButton *b : janela->findChildren<QPushButton *>()) {
        if (!b->isVisibleTo(janela) || !kBotoesDaJanela.contains(testsupport::SemAtalho(b->text()).trimmed()))
            continue;
        if (dentroDeRolagem(b, janela))
            problemas << QStringLiteral("%1 rola com os campos").arg(nomeDe(b));
        else if (const QRect visto = parteVisivel(b, limite); visto.size() != b->size())
            problemas << QStringLiteral("%1 fora da vista: %2,%3 %4x%5 visto %6x%7")
                             .arg(nomeDe(b))
                             .arg(b->mapTo(janela, QPoint(0, 0)).x())
                             .arg(b->mapTo(janela, QPoint(0, 0)).y())
                             .arg(b->width())
                             .arg(b->height())
                             .arg(visto.width())
                             .arg(visto.height());
    }
    return problemas;
}

// Grids given a column list that show something else: the dataset's raw fields instead of the
// designed columns, or a field outside the list. The designed columns whose field the open
// dataset does not have are left out of the grid, as a list allows; they go to `semCampo`.
QStringList ColunasForaDaLista(QWidget *janela, QStringList &semCampo)
{
    QStringList problemas;
    for (ui::DatasetGrid *grade : janela->findChildren<ui::DatasetGrid *>()) {
        const QStringList lista = grade->selected();
        db::Dataset *ds = grade->dataset();
        if (lista.isEmpty() || !ds)
            continue;
        if (grade->useDatasetFields()) {
            problemas << QStringLiteral("%1 tem lista de colunas e mostra os campos do dataset").arg(nomeDe(grade));
            continue;
        }
        const auto campoDa = [](const QString &entrada) { return entrada.section(u'\t', 0, 0).trimmed(); };
        ui::DatasetModel *modelo = grade->datasetModel();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (const db::Field *campo = modelo->fieldAt(c);
                campo && std::none_of(lista.begin(), lista.end(), [&](const QString &e) {
                    return campoDa(e).compare(campo->fieldName(), Qt::CaseInsensitive) == 0;
                }))
                problemas << QStringLiteral("%1 mostra %2, fora da sua lista").arg(nomeDe(grade), campo->fieldName());
        if (ds->isActive())
            for (const QString &e : lista)
                if (!campoDa(e).isEmpty() && !ds->findField(campoDa(e)))
                    semCampo << QStringLiteral("%1: \"%2\" (%3 não está em %4)")
                                    .arg(nomeDe(grade), e.section(u'\t', 2, 2), campoDa(e), ds->name());
    }
    return problemas;
}

// A value column shown without the thousands separator beside one that shows it ("1000" beside
// "1.000,00"): every grid's number columns with decimals, and the window's number boxes.
QStringList ValoresSemMilhar(QWidget *janela)
{
    const auto comDecimais = [](const db::Field *f) {
        return f && (f->dataType() == db::FieldType::Float || f->dataType() == db::FieldType::Currency
                     || f->dataType() == db::FieldType::BCD);
    };
    const auto agrupa = [](const db::Field *f) { return f->displayFormat().contains(u','); };
    QStringList problemas;
    const auto conferir = [&](const QString &onde, const QList<const db::Field *> &campos) {
        const auto com = std::find_if(campos.begin(), campos.end(), [&](const db::Field *f) { return agrupa(f); });
        if (com == campos.end())
            return;
        for (const db::Field *f : campos)
            if (f->displayFormat().isEmpty())
                problemas << QStringLiteral("%1: %2 (%3) sem o separador de milhar, ao lado de %4 (%5)")
                                 .arg(onde, f->fieldName(), f->dataset().name(), (*com)->fieldName(),
                                      (*com)->displayFormat());
    };
    for (ui::DatasetGrid *grade : janela->findChildren<ui::DatasetGrid *>()) {
        db::Dataset *ds = grade->dataset();
        if (!ds || !ds->isActive())
            continue;
        QList<const db::Field *> campos;
        ui::DatasetModel *modelo = grade->datasetModel();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (const db::Field *f = modelo->fieldAt(c); comDecimais(f))
                campos << f;
        conferir(nomeDe(grade), campos);
    }
    QList<const db::Field *> caixas;
    for (ui::FieldLink *link : janela->findChildren<ui::FieldLink *>())
        if (const db::Field *f = link->field(); comDecimais(f) && qobject_cast<QLineEdit *>(link->parent()))
            caixas << f;
    conferir(QStringLiteral("caixas"), caixas);
    return problemas;
}

// Every page of a page control, one after the other, with what is wrong on it.
QStringList NasPaginas(QWidget *janela, const std::function<QStringList(QWidget *)> &verificar)
{
    QStringList problemas;
    for (QTabWidget *abas : janela->findChildren<QTabWidget *>()) {
        if (!abas->isVisibleTo(janela))
            continue;
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (i == atual || !abas->isTabVisible(i) || !abas->isTabEnabled(i))
                continue;
            abas->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QString &p : verificar(abas->widget(i)))
                problemas << QStringLiteral("[%1] %2").arg(testsupport::SemAtalho(abas->tabText(i)), p);
        }
        abas->setCurrentIndex(atual);
    }
    return problemas;
}

QString digitos(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// What the operator types into a field of that type, and how the stored value is compared.
struct TValorDigitado {
    QString texto;
    std::function<bool(const QVariant &)> confere;
    QString esperado;
};

std::optional<TValorDigitado> valorParaOCampo(const db::Field &campo, const QWidget *controle)
{
    const QString nome = campo.fieldName().toUpper();
    const auto *edit = qobject_cast<const QLineEdit *>(controle);
    const bool mascara = edit && !edit->inputMask().isEmpty();
    switch (campo.dataType()) {
    case db::FieldType::String:
    case db::FieldType::WideString:
    case db::FieldType::Memo:
    case db::FieldType::WideMemo: {
        QString texto = QStringLiteral("Teste digitado");
        if (nome.contains(QLatin1String("CGC")) || nome.contains(QLatin1String("CNPJ")))
            texto = QStringLiteral("11222333000181");
        else if (nome.contains(QLatin1String("CPF")))
            texto = QStringLiteral("52998224725");
        else if (nome.contains(QLatin1String("MAIL")))
            texto = QStringLiteral("a@b.com");
        else if (mascara)
            texto = QStringLiteral("12345678901234567890");
        if (const QString dominio = kValorNoDominio.value(nome); !dominio.isEmpty())
            texto = dominio;
        int tamanho = campo.size() > 0 ? campo.size() : texto.size();
        // A box that takes fewer characters than its column shows what it took.
        if (edit && edit->maxLength() < tamanho)
            tamanho = edit->maxLength();
        texto = texto.left(tamanho);
        const QString esperado = mascara ? digitos(texto) : texto.trimmed();
        return TValorDigitado{texto,
                              [esperado, mascara](const QVariant &v) {
                                  const QString s = v.toString().trimmed();
                                  return mascara ? !digitos(s).isEmpty() && digitos(s) == esperado : s == esperado;
                              },
                              esperado};
    }
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::Word:
    case db::FieldType::LargeInt: {
        const QString texto = kValorNoDominio.value(nome, QStringLiteral("7"));
        return TValorDigitado{texto, [texto](const QVariant &v) { return v.toString().trimmed() == texto; }, texto};
    }
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
        return TValorDigitado{QStringLiteral("12,5"),
                              [](const QVariant &v) {
                                  bool ok = false;
                                  const double d = v.toDouble(&ok);
                                  return ok && qAbs(d - 12.5) < 1e-9;
                              },
                              QStringLiteral("12,5")};
    case db::FieldType::Date:
    case db::FieldType::DateTime:
    case db::FieldType::TimeStamp: {
        // A working day: some windows refuse a weekend. The accounting month of a document is
        // kept by its last day.
        const QDate dia = nome == u"DATACOMP" ? QDate(2026, 3, 31) : QDate(2026, 3, 16);
        return TValorDigitado{dia.toString(mascara ? QStringLiteral("ddMMyyyy") : QStringLiteral("dd/MM/yyyy")),
                              [dia](const QVariant &v) {
                                  return v.toDate() == dia || v.toString().startsWith(dia.toString(Qt::ISODate));
                              },
                              dia.toString(QStringLiteral("dd/MM/yyyy"))};
    }
    case db::FieldType::Time:
        return TValorDigitado{mascara ? QStringLiteral("1030") : QStringLiteral("10:30"),
                              [](const QVariant &v) { return v.toString().contains(QLatin1String("10:30")); },
                              QStringLiteral("10:30")};
    default:
        return std::nullopt;
    }
}

struct TResultado {
    QString item;
    QString janela;
    bool abriu = false;
    bool coube = true;
    bool editor = false;
    bool editorGravou = false;
    QStringList falhas;
    // What typing into the editor and saving it met.
    QStringList doEditor;
    // The bound controls left untyped, with the reason.
    QStringList pulados;
};

class Janelas : public JanelaConectada {
protected:
    // The designed grid columns each window left out because its dataset has no such field.
    QStringList colunasSemCampo;
    // The value columns and boxes shown without the thousands separator beside others with it.
    QStringList semMilhar;

    static void SetUpTestSuite()
    {
        JanelaConectada::SetUpTestSuite();
        RegistrarPrograma();
        PrepararAplicacao();
    }

    void SetUp() override
    {
        JanelaConectada::SetUp();
        // One row in each table whose code the walk types or picks.
        db::Connection geral;
        geral.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=TabelasQVR;User ID=%2;Password=%3")
                                      .arg(pasta, kAdmin, kSenha));
        geral.open();
        geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Cadastro Semeado')").arg(kCadastroSemeado));
        // an autonomous worker too, whom a receipt for autonomous work takes
        geral.execute(QString::fromUtf8("insert into CLASSCAD (NUMCAD, Classe) values (%1, 'Autônomo')").arg(kCadastroSemeado));
        geral.execute(QStringLiteral("insert into LCBA4 (A04_CODMOE, A04_DESMOE, A04_TIPMOE) values ('USD', 'Dólar', 'D')"));
        // The currency's last value on a Friday: the next one is suggested on a Monday, whatever
        // the day the walk runs.
        geral.execute(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values ('USD', '2026-03-13', 5.2)"));
        geral.close();
        executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('%1', 'Despesas')").arg(kCategoriaSemeada));
        executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('%1', 'Administração')").arg(kCentroDeCustoSemeado));
        executar(QStringLiteral("insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade')"));
        executar(QStringLiteral("insert into DOCREC (NUMINT, LOCAL, CLIENTE) values (%1, '%2', %3)")
                     .arg(kDocumentoSemeado, kLocalDigitado, kCadastroSemeado));
        executar(QStringLiteral("insert into DOCPAG (NUMINT, LOCAL, FORNECEDOR) values (%1, '%2', %3)")
                     .arg(kDocumentoSemeado, kLocalDigitado, kCadastroSemeado));
        // A question is answered no: the walk opens windows, it never runs a job.
        presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
            for (ui::ModalResult r : {ui::ModalResult::No, ui::ModalResult::Cancel})
                for (const ui::ButtonSpec &b : m.buttons)
                    if (b.result == r)
                        return r;
            return std::nullopt;
        };
    }

    // Selects a system and builds the menus its bar builds at their first opening
    // ("Customização"), as an operator's first click on them would.
    void selecionarSistema(const QString &codigo)
    {
        janela->SelecionarSistema(codigo);
        for (QMenu *menu : janela->menuBar()->findChildren<QMenu *>())
            if (menu->actions().isEmpty() && menu->property(kConstruidoAoAbrir).toBool())
                Q_EMIT menu->aboutToShow();
    }

    // The enabled items of every system that may open a window, each once, by system; and the
    // switched-off items whose tooltip does not say why.
    std::vector<std::pair<QString, QStringList>> itensPorSistema(QStringList &semMotivo, int &desligados)
    {
        std::vector<std::pair<QString, QStringList>> porSistema;
        QSet<QString> vistos;
        for (const TSistema &s : SistemasDoMenu()) {
            const QString codigo = QString::fromLatin1(s.Codigo);
            selecionarSistema(codigo);
            QStringList itens;
            std::function<void(const QList<QAction *> &)> percorrer = [&](const QList<QAction *> &acoes) {
                for (QAction *a : acoes) {
                    if (!a->isVisible() || a->isSeparator() || a->objectName().isEmpty())
                        continue;
                    if (!a->isEnabled()) {
                        const QString chave = a->objectName().toLower();
                        if (!vistos.contains(QStringLiteral("!") + chave)) {
                            vistos.insert(QStringLiteral("!") + chave);
                            ++desligados;
                            const QString dica = a->toolTip().trimmed();
                            if (dica.isEmpty() || dica == testsupport::SemAtalho(a->text()).trimmed()
                                || dica == a->property(kDicaDoItem).toString())
                                semMotivo << QStringLiteral("%1 (%2)").arg(a->objectName(), codigo);
                        }
                        continue;
                    }
                    if (QMenu *sub = a->menu()) {
                        percorrer(sub->actions());
                        continue;
                    }
                    const QString chave = a->objectName().toLower();
                    if (kEncerramSessao.contains(a->objectName()) || vistos.contains(chave))
                        continue;
                    vistos.insert(chave);
                    itens << a->objectName();
                }
            };
            percorrer(janela->menuBar()->actions());
            porSistema.emplace_back(codigo, itens);
        }
        return porSistema;
    }

    QRect areaGlobal() const
    {
        QWidget *vista = ui::mdiArea()->viewport();
        return QRect(vista->mapToGlobal(QPoint(0, 0)), vista->size());
    }

    // What is wrong with a window shown inside `limite` (global coordinates).
    QStringList verificarJanela(QWidget *form, QWidget *moldura, const QRect &limite)
    {
        QStringList falhas;
        const QRect ocupa(moldura->mapToGlobal(QPoint(0, 0)), moldura->size());
        if (!limite.contains(ocupa))
            falhas << QStringLiteral("janela fora da área: %1,%2 %3x%4 em %5x%6")
                          .arg(ocupa.x() - limite.x())
                          .arg(ocupa.y() - limite.y())
                          .arg(ocupa.width())
                          .arg(ocupa.height())
                          .arg(limite.width())
                          .arg(limite.height());
        falhas << BotoesEscondidos(form, limite);
        auto naPagina = [](QWidget *w) { return testsupport::ControlesCortados(w) + Sobrepostos(w); };
        falhas << naPagina(form);
        QStringList semCampo;
        falhas << ColunasForaDaLista(form, semCampo);
        for (const QString &c : semCampo)
            colunasSemCampo << QStringLiteral("\"%1\" %2").arg(form->windowTitle(), c);
        for (const QString &v : ValoresSemMilhar(form))
            semMilhar << QStringLiteral("\"%1\" %2").arg(form->windowTitle(), v);
        falhas << NasPaginas(form, naPagina);
        falhas.removeDuplicates();
        return falhas;
    }

    static void mostrarPagina(QWidget *controle)
    {
        for (QWidget *p = controle; p; p = p->parentWidget())
            if (auto *pilha = qobject_cast<QStackedWidget *>(p->parentWidget()))
                if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
                    abas->setCurrentWidget(p);
    }

    // The document's categories and cost centres as an operator types them into their grids:
    // a new line, the seeded code and the whole value typed into the document.
    static void digitarClassificacao(TEdicaoBase &editor)
    {
        auto teclas = [](const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); };
        auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        const std::pair<const char *, QString> grades[] = {{"grdDocpagev", kCategoriaSemeada},
                                                           {"grdDocrecev", kCategoriaSemeada},
                                                           {"grdDocpagcc", kCentroDeCustoSemeado},
                                                           {"grdDocreccc", kCentroDeCustoSemeado}};
        for (const auto &[nome, codigo] : grades) {
            auto *grade = editor.findChild<QAbstractItemView *>(QString::fromLatin1(nome));
            if (!grade)
                continue;
            mostrarPagina(grade);
            QApplication::processEvents();
            if (!grade->isVisibleTo(&editor) || !grade->isEnabled())
                continue;
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
            grade->setFocus();
            QApplication::processEvents();
            tecla(Qt::Key_Insert);
            tecla(Qt::Key_Tab);
            teclas(codigo);
            tecla(Qt::Key_Tab);
            teclas(QStringLiteral("12,5"));
            tecla(Qt::Key_Tab);
            QApplication::processEvents();
        }
    }

    // Types a value into every data-bound control of a new record, saves it with the editor's
    // own button and reads each value back from the database. True when every one was stored.
    // Empty when the editor makes no new records (no "Novo" to click).
    std::optional<bool> editarEGravar(TEdicaoBase &editor, QStringList &falhas, QStringList &pulados)
    {
        if (editor.TabelaEdicao.state() != db::DatasetState::Insert) {
            if (!editor.btnIncluir->isVisible() || !editor.btnIncluir->isEnabled())
                return std::nullopt;
            QTest::mouseClick(editor.btnIncluir, Qt::LeftButton);
        }
        if (editor.TabelaEdicao.state() != db::DatasetState::Insert) {
            falhas << QStringLiteral("não entra em inclusão");
            return false;
        }
        // The fields are made again when the save reads the record back: their names are kept.
        struct TDigitado {
            QString controle;
            QString tabela;
            QString coluna;
            TValorDigitado valor;
            QVariant marcado;
        };
        auto origem = [](const db::Field &campo) {
            return std::pair{campo.originTable(), campo.originColumn().isEmpty() ? campo.fieldName() : campo.originColumn()};
        };
        std::vector<TDigitado> digitados;
        // Two controls of one field: the one typed last holds what the field stores.
        auto lembrar = [&digitados](TDigitado d) {
            std::erase_if(digitados, [&d](const TDigitado &o) { return o.tabela == d.tabela && o.coluna == d.coluna; });
            digitados.push_back(std::move(d));
        };
        // Fields a lookup combo offers: their codes come from another table, through the combo.
        QSet<QString> daPesquisa;
        for (TDBEdicaoPesquisa *p : editor.findChildren<TDBEdicaoPesquisa *>())
            if (auto *link = p->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly); link && link->field())
                daPesquisa.insert(link->field()->fieldName().toLower());
        for (QWidget *w : editor.findChildren<QWidget *>()) {
            auto *link = w->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly);
            if (!link || !link->field() || link->dataset() != &editor.TabelaEdicao)
                continue;
            mostrarPagina(w);
            if (!w->isVisibleTo(&editor) || !w->isEnabled())
                continue;
            if (kSomenteLeitura.contains(w->objectName()) && (link->readOnly() || w->property("readOnly").toBool())) {
                pulados << QStringLiteral("%1: somente leitura neste documento").arg(nomeDe(w));
                continue;
            }
            db::Field *campo = link->field();
            if (const QString motivo = kDeixadosEmBranco.value(origem(*campo).second.toUpper()); !motivo.isEmpty()) {
                pulados << QStringLiteral("%1: %2").arg(nomeDe(w), motivo);
                continue;
            }
            auto *chaveDigitada = qobject_cast<TDBChave *>(w);
            if (campo == editor.CampoNumerado || campo->dataType() == db::FieldType::AutoInc
                || (chaveDigitada && chaveDigitada->isReadOnly())) {
                pulados << QStringLiteral("%1: numerado na gravação").arg(nomeDe(w));
                continue;
            }
            if (auto *marca = qobject_cast<QCheckBox *>(w)) {
                QTest::mouseClick(marca, Qt::LeftButton, {}, QPoint(8, marca->height() / 2));
                lembrar({nomeDe(w), origem(*campo).first, origem(*campo).second, {}, campo->value()});
                continue;
            }
            // A group of options: the operator clicks one.
            if (auto *grupo = qobject_cast<QGroupBox *>(w)) {
                const QList<QRadioButton *> opcoes = grupo->findChildren<QRadioButton *>();
                if (opcoes.isEmpty()) {
                    pulados << QStringLiteral("%1: grupo sem opções").arg(nomeDe(w));
                    continue;
                }
                QRadioButton *opcao = opcoes.last()->isChecked() ? opcoes.first() : opcoes.last();
                QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(6, opcao->height() / 2));
                lembrar({nomeDe(w), origem(*campo).first, origem(*campo).second, {}, campo->value()});
                continue;
            }
            // A code of another table: one of the table's own rows, when it has one.
            if (auto *pesquisa = qobject_cast<TDBEdicaoPesquisa *>(w)) {
                int linha = 0;
                while (linha < pesquisa->count() && pesquisa->itemText(linha).trimmed().isEmpty())
                    ++linha;
                if (linha >= pesquisa->count()) {
                    pulados << QStringLiteral("%1: a tabela de pesquisa está vazia").arg(nomeDe(w));
                    continue;
                }
                pesquisa->setFocus();
                for (int i = pesquisa->currentIndex(); i < linha; ++i)
                    QTest::keyClick(pesquisa, Qt::Key_Down);
                QTest::keyClick(pesquisa, Qt::Key_Tab);
                lembrar({nomeDe(w), origem(*campo).first, origem(*campo).second, {}, campo->value()});
                continue;
            }
            if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable()) {
                if (combo->count() < 2) {
                    pulados << QStringLiteral("%1: nenhum valor para escolher").arg(nomeDe(w));
                    continue;
                }
                combo->setFocus();
                QTest::keyClick(combo, Qt::Key_Down);
                lembrar({nomeDe(w), origem(*campo).first, origem(*campo).second, {}, campo->value()});
                continue;
            }
            if (auto *pesquisa = dynamic_cast<TControleComPesquisa *>(w);
                (pesquisa && !pesquisa->MenuLookup.isEmpty()) || daPesquisa.contains(campo->fieldName().toLower())) {
                pulados << QStringLiteral("%1: valor de outra tabela").arg(nomeDe(w));
                continue;
            }
            const std::optional<TValorDigitado> valor = valorParaOCampo(*campo, w);
            if (!valor) {
                pulados << QStringLiteral("%1: tipo que não se digita").arg(nomeDe(w));
                continue;
            }
            const size_t antesDeDigitar = presenter.shown.size();
            digitar(w, valor->texto);
            TValorDigitado esperado = *valor;
            // A mask takes the digits it has room for: those are what the operator sees typed.
            if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->inputMask().isEmpty() && campo->isStringType()) {
                const QString visto = digitos(edit->text());
                esperado.esperado = visto;
                esperado.confere = [visto](const QVariant &v) { return !visto.isEmpty() && digitos(v.toString()) == visto; };
            }
            // A box that keeps its codes in capitals shows them so as they are typed: that is what is stored.
            if (auto *edit = qobject_cast<QLineEdit *>(w); edit && edit->validator() && edit->inputMask().isEmpty()
                                                           && edit->text().trimmed() != esperado.esperado
                                                           && edit->text().trimmed() == esperado.esperado.toUpper()) {
                const QString visto = edit->text().trimmed();
                esperado.esperado = visto;
                esperado.confere = [visto](const QVariant &v) { return v.toString().trimmed() == visto; };
            }
            QTest::keyClick(w, Qt::Key_Tab);
            if (qEnvironmentVariableIsSet("TESSELA_JANELAS_PASSOS"))
                std::fprintf(stderr, "  %s <- \"%s\": %s\n", qPrintable(nomeDe(w)), qPrintable(valor->texto),
                             qPrintable(editor.TabelaEdicao.findField(origem(*campo).second)
                                            ? editor.TabelaEdicao.findField(origem(*campo).second)->asString()
                                            : QStringLiteral("?")));
            for (const QString &r : repetidas(antesDeDigitar))
                falhas << QStringLiteral("%1: %2").arg(nomeDe(w), r);
            lembrar({nomeDe(w), origem(*campo).first, origem(*campo).second, esperado, {}});
        }
        // The categories split the value typed into the document; a value the items make
        // has none to split yet.
        if (std::any_of(digitados.begin(), digitados.end(), [](const TDigitado &d) { return d.controle == QLatin1String("edtValorlcto"); }))
            digitarClassificacao(editor);
        QPushButton *gravar = editor.btnAplicar->isVisible() && editor.btnAplicar->isEnabled() ? editor.btnAplicar : editor.btnOK;
        const size_t mensagens = presenter.shown.size();
        QPointer<TEdicaoBase> vivo = &editor;
        // The row as it was posted: an editor may start the next record right after the save.
        std::optional<QHash<QString, QVariant>> postado;
        const auto aposGravar = editor.TabelaEdicao.afterPost.handler();
        editor.TabelaEdicao.afterPost.chain([&postado](db::Dataset &d) {
            QHash<QString, QVariant> linha;
            for (int i = 0; i < d.fieldCount(); ++i)
                linha.insert(d.field(i).fieldName().toUpper(), d.field(i).value());
            postado = linha;
        });
        QTest::mouseClick(gravar, Qt::LeftButton);
        QApplication::processEvents();
        if (!vivo) {
            falhas << QStringLiteral("a janela se foi ao gravar");
            return false;
        }
        editor.TabelaEdicao.afterPost.set(aposGravar);
        const bool proximo = editor.TabelaEdicao.state() == db::DatasetState::Insert && postado && presenter.shown.size() == mensagens;
        for (const QString &r : repetidas(mensagens))
            falhas << QStringLiteral("%1: %2").arg(nomeDe(gravar), r);
        if (editor.TabelaEdicao.state() == db::DatasetState::Insert && !proximo) {
            QStringList ditas;
            for (size_t i = mensagens; i < presenter.shown.size(); ++i)
                ditas << presenter.shown[i].message.text.left(160);
            if (ditas.isEmpty())
                ditas << QStringLiteral("%1 %2 e nada foi dito").arg(nomeDe(gravar), gravar->isEnabled() ? QStringLiteral("clicado") : QStringLiteral("desabilitado"));
            falhas << QStringLiteral("a gravação não gravou: %1").arg(ditas.join(QStringLiteral(" / ")));
            return false;
        }
        // The saved row, by the key the save gave it, or by the table's primary key as the
        // saved record holds it.
        std::vector<std::pair<QString, QVariant>> chaves;
        QString tabela = editor.TabelaEdicao.tableName();
        if (db::Field *chave = editor.CampoChave) {
            if (!chave->originTable().isEmpty())
                tabela = chave->originTable();
            chaves.emplace_back(chave->originColumn().isEmpty() ? chave->fieldName() : chave->originColumn(),
                                proximo ? postado->value(chave->fieldName().toUpper()) : chave->value());
        } else {
            for (const TDigitado &d : digitados)
                if (tabela.isEmpty() && !d.tabela.isEmpty())
                    tabela = d.tabela;
            if (!tabela.isEmpty())
                for (const db::IndexInfo &i : db::Catalog(*editor.TabelaEdicao.connection()).indexes(tabela))
                    if (i.primaryKey)
                        for (const QString &c : i.columns)
                            if (db::Field *f = editor.TabelaEdicao.findField(c))
                                chaves.emplace_back(c, proximo ? postado->value(f->fieldName().toUpper()) : f->value());
        }
        if (chaves.empty()) {
            falhas << QStringLiteral("o registro gravado não tem chave por onde lê-lo de volta");
            return false;
        }
        bool todos = true;
        for (const TDigitado &d : digitados) {
            const QString &coluna = d.coluna;
            const QString tabelaDoCampo = d.tabela.isEmpty() ? tabela : d.tabela;
            db::Dataset q;
            q.setConnection(editor.TabelaEdicao.connection());
            QStringList onde;
            for (size_t i = 0; i < chaves.size(); ++i)
                onde << QStringLiteral("\"%1\" = :K%2").arg(chaves[i].first).arg(i);
            q.setSql(QStringLiteral("select \"%1\" from %2 where %3").arg(coluna, tabelaDoCampo, onde.join(QStringLiteral(" and "))));
            for (size_t i = 0; i < chaves.size(); ++i)
                q.paramByName(QStringLiteral("K%1").arg(i)).setValue(chaves[i].second);
            QVariant gravado;
            try {
                q.open();
                if (!q.isEmpty())
                    gravado = q.field(0).value();
            } catch (const std::exception &e) {
                falhas << QStringLiteral("%1: não foi possível ler %2.%3: %4").arg(d.controle, tabelaDoCampo, coluna,
                                                                                 QString::fromUtf8(e.what()));
                todos = false;
                continue;
            }
            // A click or a choice that left the field empty stored nothing the operator chose.
            const bool certo = d.valor.confere ? d.valor.confere(gravado)
                                               : !d.marcado.isNull() && gravado.toString().trimmed() == d.marcado.toString().trimmed();
            if (!certo) {
                falhas << QStringLiteral("%1 (%2) não gravou o digitado: \"%3\", gravado \"%4\"")
                              .arg(d.controle, coluna, d.valor.confere ? d.valor.esperado : d.marcado.toString(),
                                   gravado.toString());
                todos = false;
            }
        }
        return todos;
    }

    // The texts shown more than once in a row since `desde`.
    QStringList repetidas(size_t desde) const
    {
        QStringList r;
        for (size_t i = desde + 1; i < presenter.shown.size(); ++i)
            if (presenter.shown[i].message.text == presenter.shown[i - 1].message.text)
                r << QStringLiteral("mensagem repetida: \"%1\"").arg(presenter.shown[i].message.text.left(120));
        return r;
    }

    static void fechar(QWidget *form)
    {
        QPointer<QWidget> vivo = form;
        QWidget *moldura = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QPointer<QWidget> molduraViva = moldura;
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (vivo && molduraViva)
            delete molduraViva.data();
        else if (vivo)
            delete vivo.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(Janelas, CadaJanelaDoMenuCabeNaTelaEGuardaOQueSeDigita)
{
    QScreen *tela = QGuiApplication::primaryScreen();
    ASSERT_EQ(tela->geometry().size(), kTela)
        << "a tela vem de QT_QPA_PLATFORM=offscreen:configfile=tests/integracao/janelas/tela-1366x768.json";
    abrir();
    janela->setGeometry(tela->availableGeometry());
    janela->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(ui::mdiArea());

    QStringList semMotivo;
    int desligados = 0;
    const auto porSistema = itensPorSistema(semMotivo, desligados);

    std::vector<TResultado> resultados;
    TResultado *atual = nullptr;
    const bool passos = qEnvironmentVariableIsSet("TESSELA_JANELAS_PASSOS");
    // A developer walks only the items whose names hold this text.
    const QString so = qEnvironmentVariable("TESSELA_JANELAS_ITENS");
    // A modal window is looked at where it runs, then answered.
    ui::ScopedModalRunner modais([&](QWidget *w) {
        if (atual) {
            w->show();
            QApplication::processEvents();
            TResultado r;
            r.item = atual->item;
            r.janela = w->windowTitle().isEmpty() ? nomeDe(w) : w->windowTitle();
            r.abriu = true;
            r.falhas = verificarJanela(w, w, tela->availableGeometry());
            r.coube = r.falhas.isEmpty();
            resultados.push_back(r);
            w->hide();
        }
        return int(ui::ModalResult::Cancel);
    });

    for (const auto &[sistema, itens] : porSistema) {
        selecionarSistema(sistema);
        for (const QString &nome : itens) {
            if (!so.isEmpty() && !nome.contains(so, Qt::CaseInsensitive))
                continue;
            QAction *acao = item(nome);
            if (!acao || !acao->isEnabled())
                continue;
            const QList<QMdiSubWindow *> antes = ui::mdiArea()->subWindowList();
            const size_t mensagens = presenter.shown.size();
            TResultado doItem;
            doItem.item = QStringLiteral("%1/%2").arg(sistema, nome);
            atual = &doItem;
            const size_t modaisAntes = resultados.size();
            if (passos)
                std::fprintf(stderr, "%s\n", qPrintable(doItem.item));
            acao->trigger();
            QApplication::processEvents();
            atual = nullptr;
            QStringList repetidasNaAbertura = repetidas(mensagens);
            for (QMdiSubWindow *sub : ui::mdiArea()->subWindowList()) {
                if (antes.contains(sub) || !sub->widget())
                    continue;
                QWidget *form = sub->widget();
                // Freed by the walk, not by its own OK.
                if (auto *j = qobject_cast<TJanela *>(form))
                    j->LiberarAoFechar = false;
                TResultado r;
                r.item = doItem.item;
                r.janela = form->windowTitle();
                r.abriu = true;
                r.falhas = verificarJanela(form, sub, areaGlobal());
                r.coube = r.falhas.isEmpty();
                r.falhas << repetidasNaAbertura;
                repetidasNaAbertura.clear();
                if (auto *editor = qobject_cast<TEdicaoBase *>(form);
                    editor && !kModelosDeGeracao.contains(form->objectName()) && !kListasGravadasPorLinha.contains(form->objectName())) {
                    r.editor = true;
                    ui::bringToFront(form);
                    QApplication::setActiveWindow(janela.get());
                    const std::optional<bool> gravou = editarEGravar(*editor, r.doEditor, r.pulados);
                    r.editor = gravou.has_value();
                    r.editorGravou = gravou.value_or(false);
                }
                resultados.push_back(r);
                // A lookup window's filter dialog is looked at where it runs.
                if (auto *consulta = qobject_cast<TConsultaTabela *>(form);
                    consulta && consulta->btnFiltrar && consulta->btnFiltrar->isVisible() && consulta->btnFiltrar->isEnabled()) {
                    TResultado filtro;
                    filtro.item = doItem.item + QStringLiteral(" (filtro)");
                    atual = &filtro;
                    QTest::mouseClick(consulta->btnFiltrar, Qt::LeftButton);
                    QApplication::processEvents();
                    atual = nullptr;
                }
                fechar(form);
            }
            // Nothing opened: what it said instead is its row.
            if (resultados.size() == modaisAntes) {
                doItem.janela = QStringLiteral("(nenhuma)");
                resultados.push_back(doItem);
            }
            resultados[modaisAntes].falhas << repetidasNaAbertura;
            // A window that the item opened outside the area.
            // closing one may take others it owns with it
            QList<QPointer<QWidget>> topos;
            for (QWidget *topo : QApplication::topLevelWidgets())
                topos << topo;
            for (const QPointer<QWidget> &topo : topos)
                if (topo && topo != janela.get() && topo->isVisible() && !topo->inherits("QMenu") && topo->isWindow()
                    && !topo->inherits("QMdiSubWindow") && topo->windowType() != Qt::ToolTip)
                    fechar(topo);
        }
    }

    int abertas = 0, couberam = 0, editores = 0, gravaram = 0, semJanela = 0;
    QStringList falhas, dosEditores, pulados, esperadas;
    // An editor of the table must still refuse with its message; any other must store.
    auto doEditor = [&](const TResultado &r) {
        const QString linha = QStringLiteral("%1 \"%2\": ").arg(r.item, r.janela);
        const auto esperada = kRecusasEsperadas.constFind(r.item);
        if (esperada == kRecusasEsperadas.constEnd()) {
            for (const QString &f : r.doEditor)
                dosEditores << linha + f;
            return;
        }
        const QString recusa = QStringLiteral("a gravação não gravou: ") + esperada->mensagem;
        if (r.editorGravou)
            dosEditores << linha + QStringLiteral("gravou, e está entre as recusas esperadas");
        else if (r.doEditor != QStringList{recusa})
            dosEditores << linha + QStringLiteral("esperava \"%1\": %2").arg(esperada->mensagem, r.doEditor.join(QStringLiteral(" / ")));
        else
            esperadas << linha + QStringLiteral("%1 (%2)").arg(esperada->mensagem, esperada->motivo);
    };
    // An entry of the table whose item the walk no longer meets is stale too.
    if (so.isEmpty())
        for (auto e = kRecusasEsperadas.constBegin(); e != kRecusasEsperadas.constEnd(); ++e)
            if (std::none_of(resultados.begin(), resultados.end(), [&e](const TResultado &r) { return r.editor && r.item == e.key(); }))
                dosEditores << QStringLiteral("%1: não é mais um editor do menu, e está entre as recusas esperadas").arg(e.key());
    for (const TResultado &r : resultados) {
        if (!r.abriu) {
            ++semJanela;
            for (const QString &f : r.falhas)
                falhas << QStringLiteral("%1: %2").arg(r.item, f);
            continue;
        }
        ++abertas;
        couberam += r.coube ? 1 : 0;
        editores += r.editor ? 1 : 0;
        gravaram += r.editorGravou ? 1 : 0;
        for (const QString &f : r.falhas)
            falhas << QStringLiteral("%1 \"%2\": %3").arg(r.item, r.janela, f);
        if (r.editor)
            doEditor(r);
        for (const QString &f : r.pulados)
            pulados << QStringLiteral("%1 \"%2\": %3").arg(r.item, r.janela, f);
    }
    for (const QString &s : semMotivo)
        falhas << QStringLiteral("item desligado sem dica do motivo: %1").arg(s);

    std::printf("\nJanelas do menu numa tela de %dx%d\n", kTela.width(), kTela.height());
    std::printf("  itens que não abriram janela      %5d\n", semJanela);
    std::printf("  janelas abertas                   %5d\n", abertas);
    std::printf("  janelas que cabem                 %5d\n", couberam);
    std::printf("  editores                          %5d\n", editores);
    std::printf("  editores que gravaram o digitado  %5d\n", gravaram);
    std::printf("  itens desligados                  %5d\n", desligados);
    std::printf("  falhas das janelas                %5d\n", int(falhas.size()));
    for (const QString &f : falhas)
        std::printf("    %s\n", qPrintable(f));
    std::printf("  o que os editores não gravaram    %5d\n", int(dosEditores.size()));
    for (const QString &f : dosEditores)
        std::printf("    %s\n", qPrintable(f));
    std::printf("  recusas esperadas                 %5d\n", int(esperadas.size()));
    for (const QString &f : esperadas)
        std::printf("    %s\n", qPrintable(f));
    colunasSemCampo.removeDuplicates();
    std::printf("  colunas desenhadas sem campo      %5d\n", int(colunasSemCampo.size()));
    for (const QString &c : colunasSemCampo)
        std::printf("    %s\n", qPrintable(c));
    semMilhar.removeDuplicates();
    std::printf("  valores sem separador de milhar   %5d\n", int(semMilhar.size()));
    for (const QString &c : semMilhar)
        std::printf("    %s\n", qPrintable(c));
    std::printf("  controles deixados sem digitar    %5d\n", int(pulados.size()));
    for (const QString &f : pulados)
        std::printf("    %s\n", qPrintable(f));
    std::fflush(stdout);
    EXPECT_EQ(couberam, abertas);
    // Every window of the finance system opens; a walk that found none went wrong.
    if (so.isEmpty()) {
        EXPECT_GT(abertas, 100);
        EXPECT_GT(gravaram, 0);
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " falhas";
    EXPECT_TRUE(dosEditores.isEmpty()) << dosEditores.size() << " editores não gravaram o digitado";
    EXPECT_TRUE(semMilhar.isEmpty()) << semMilhar.size() << " valores sem o separador de milhar ao lado de outros com ele";
}

// A grid of each kind that is given its columns, opened from the menu: the titles it shows are
// the ones designed for it, not the names of its dataset's fields.
TEST_F(Janelas, GradesComListaMostramAsColunasDesenhadas)
{
    struct TCaso {
        const char *item;
        const char *grade;
        QStringList titulos;
        QString pagina;   // the page the grid is on, clicked first: its rows are read when it shows
    };
    const TCaso casos[] = {
        // an editor's detail grid
        {"MovBancariosLancamentos", "grdCategorias", {"Conta", "Valor"}, {}},
        // a grid the master-data editor's builder makes
        {"CadastroGeralEdicao", "wwgContatosCliente", {"Contato", "Cargo", "Setor", "Localização", "Celular", "Email"}, {}},
        // a list shown in a modal window
        {"AjudaSobre", "grdRegmov", {"Mensagem", "Data", "Tipo", "Operador"}, QStringLiteral("Log")},
    };
    abrir();
    janela->showMaximized();
    QApplication::processEvents();
    QStringList semMotivo;
    int desligados = 0;
    const auto porSistema = itensPorSistema(semMotivo, desligados);
    for (const TCaso &caso : casos) {
        const QString nome = QString::fromLatin1(caso.item);
        SCOPED_TRACE(caso.item);
        const auto sistema = std::find_if(porSistema.begin(), porSistema.end(), [&](const auto &s) { return s.second.contains(nome); });
        ASSERT_NE(sistema, porSistema.end()) << "o item não está no menu";
        selecionarSistema(sistema->first);
        std::optional<QStringList> vistos;
        const auto ler = [&](QWidget *w) {
            for (QTabWidget *abas : w->findChildren<QTabWidget *>())
                for (int i = 0; i < abas->count() && !caso.pagina.isEmpty(); ++i)
                    if (testsupport::SemAtalho(abas->tabText(i)) == caso.pagina) {
                        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
                        QApplication::processEvents();
                    }
            if (auto *g = w->findChild<ui::DatasetGrid *>(QString::fromLatin1(caso.grade))) {
                QStringList t;
                for (int c = 0; c < g->datasetModel()->columnCount(); ++c)
                    if (!g->isColumnHidden(c))
                        t << g->datasetModel()->headerData(c, Qt::Horizontal).toString();
                vistos = t;
            }
        };
        {
            ui::ScopedModalRunner modais([&](QWidget *w) {
                w->show();
                QApplication::processEvents();
                ler(w);
                w->hide();
                return int(ui::ModalResult::Cancel);
            });
            const QList<QMdiSubWindow *> antes = ui::mdiArea()->subWindowList();
            QAction *acao = item(nome);
            ASSERT_TRUE(acao && acao->isEnabled());
            acao->trigger();
            QApplication::processEvents();
            for (QMdiSubWindow *sub : ui::mdiArea()->subWindowList())
                if (!antes.contains(sub) && sub->widget()) {
                    if (auto *j = qobject_cast<TJanela *>(sub->widget()))
                        j->LiberarAoFechar = false;
                    ler(sub->widget());
                    fechar(sub->widget());
                }
        }
        ASSERT_TRUE(vistos.has_value()) << "a grade não abriu: " << mostrado().toStdString();
        EXPECT_EQ(*vistos, caso.titulos);
    }
}


// ---------------------------------------------------------------------------------------------
// The field check: in every window the menu opens, each visible, enabled, editable control is
// typed into by keys as its kind asks, and left with Tab. It must show back what was typed, or
// refuse it with a message that names the field's caption; a lookup code shows its name.

// What the check types into one control and how it reads what the control shows back.
struct TTentativa {
    QString texto;
    // what the control shows is right
    std::function<bool(const QString &)> confere;
    // the name a lookup code must bring up in the window, when it is one
    QString descricao;
};

QString semAcentoDeLegenda(QString legenda)
{
    legenda = testsupport::SemAtalho(legenda).trimmed();
    while (legenda.endsWith(u':') || legenda.endsWith(u'*'))
        legenda.chop(1);
    return legenda.trimmed();
}

// The caption an operator reads beside a control: its row's label in a form, the label that
// names it as its buddy, the label just before it on its line or above it, or its group's title.
QString legendaDe(QWidget *controle, QWidget *janela)
{
    for (QWidget *w = controle; w && w != janela; w = w->parentWidget()) {
        QWidget *pai = w->parentWidget();
        if (!pai)
            break;
        if (auto *form = qobject_cast<QFormLayout *>(pai->layout()))
            if (auto *rotulo = qobject_cast<QLabel *>(form->labelForField(w)); rotulo && !rotulo->text().trimmed().isEmpty())
                return semAcentoDeLegenda(rotulo->text());
        for (QLabel *rotulo : janela->findChildren<QLabel *>())
            if (rotulo->buddy() == w && !rotulo->text().trimmed().isEmpty())
                return semAcentoDeLegenda(rotulo->text());
        if (w != controle && !pai->inherits("QWidget"))
            break;
        // the nearest label on its line, to its left, or right above it
        const QRect g = w->geometry();
        QLabel *melhor = nullptr;
        int distancia = std::numeric_limits<int>::max();
        for (QLabel *rotulo : pai->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (!rotulo->isVisibleTo(janela) || rotulo->text().trimmed().isEmpty() || rotulo->pixmap().isNull() == false)
                continue;
            const QRect r = rotulo->geometry();
            int d = std::numeric_limits<int>::max();
            if (r.right() <= g.left() + 4 && r.bottom() >= g.top() && r.top() <= g.bottom())
                d = g.left() - r.right();
            else if (r.bottom() <= g.top() + 4 && r.right() >= g.left() && r.left() <= g.right())
                d = (g.top() - r.bottom()) * 2;
            if (d < distancia) {
                distancia = d;
                melhor = rotulo;
            }
        }
        if (melhor && distancia < 260)
            return semAcentoDeLegenda(melhor->text());
        if (auto *grupo = qobject_cast<QGroupBox *>(pai); grupo && !grupo->title().trimmed().isEmpty())
            return semAcentoDeLegenda(grupo->title());
        if (!pai->findChildren<QLabel *>(Qt::FindDirectChildrenOnly).isEmpty() || w->parentWidget() == janela)
            break;
    }
    if (auto *link = controle->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly); link && link->field())
        return link->field()->displayLabel();
    return {};
}

// A text of the pt-BR number the control shows, as a number.
std::optional<double> numeroMostrado(QString s)
{
    s = s.trimmed().remove(u'.').replace(u',', u'.');
    s.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

TTentativa numero(double v, const QString &texto)
{
    return {texto, [v](const QString &s) {
                const auto d = numeroMostrado(s);
                return d && qAbs(*d - v) < 1e-6;
            }, {}};
}

TTentativa textoPuro(const QString &texto)
{
    // a code box may show it in capitals
    return {texto, [texto](const QString &s) { return s.trimmed().compare(texto.trimmed(), Qt::CaseInsensitive) == 0; }, {}};
}

// Digits to fill an input mask, one per place it takes, from `digitosDesejados` first.
QString preencherMascara(const QString &mascara, const QString &digitosDesejados)
{
    QString texto;
    int usados = 0;
    const QString corpo = mascara.section(u';', 0, 0);
    bool literal = false;
    for (QChar c : corpo) {
        if (literal) {
            literal = false;
            continue;
        }
        switch (c.unicode()) {
        case '\\':
            literal = true;
            break;
        case '9': case '0': case 'D': case 'd': case 'N': case 'n': case 'X': case 'x': case 'H': case 'h':
            texto += usados < digitosDesejados.size() ? digitosDesejados[usados] : QChar(u'1');
            ++usados;
            break;
        case 'A': case 'a':
            texto += u'A';
            break;
        case 'B': case 'b':
            texto += u'1';
            break;
        default:
            break;
        }
    }
    return texto;
}

// The seeded row a lookup's code names, by the menu item it looks in.
std::optional<std::pair<QString, QString>> codigoDaPesquisa(const QString &consulta, const db::Field *campo)
{
    if (consulta == u"CadastroGeralConsulta" && (!campo || campo->isNumericType()))
        return std::pair{kCadastroSemeado, QStringLiteral("Cadastro Semeado")};
    if (consulta == u"TabelaCategoriaConsulta")
        return std::pair{kCategoriaSemeada, QStringLiteral("Despesas")};
    if (consulta == u"TabelaCentroDeCustoConsulta" || consulta == u"TabelaCentroCustoConsulta")
        return std::pair{kCentroDeCustoSemeado, QString::fromUtf8("Administração")};
    return std::nullopt;
}

// What to type into a control, by its kind, its mask, its validator and the field behind it.
std::optional<TTentativa> tentativaPara(QWidget *w)
{
    if (auto *data = qobject_cast<QDateEdit *>(w)) {
        const QDate dia(2026, 3, 16);
        if (data->minimumDate() > dia || data->maximumDate() < dia)
            return std::nullopt;
        // a year box takes the year; a box of the month's name takes the name as it shows
        if (!data->displayFormat().contains(u'M'))
            return TTentativa{QStringLiteral("2026"), [](const QString &s) { return digitos(s) == QStringLiteral("2026"); }, {}};
        if (data->displayFormat().contains(QStringLiteral("MMMM"))) {
            // May: a name the keys type without an accent
            const QString mostrado = data->locale().toString(QDate(2026, 5, 16), data->displayFormat());
            return TTentativa{mostrado, [mostrado](const QString &s) { return s == mostrado; }, {}};
        }
        // a month box takes the month and the year
        if (!data->displayFormat().contains(u'd'))
            return TTentativa{dia.toString(QStringLiteral("MMyyyy")), [](const QString &s) { return digitos(s) == QStringLiteral("032026"); }, {}};
        // the box moves on from a full day and a full month by itself
        return TTentativa{dia.toString(QStringLiteral("ddMMyyyy")),
                          [](const QString &s) { return digitos(s) == QStringLiteral("16032026") || digitos(s) == QStringLiteral("160326"); }, {}};
    }
    if (qobject_cast<QDateTimeEdit *>(w))
        return std::nullopt;
    if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        const int v = std::clamp(7, spin->minimum(), spin->maximum());
        return numero(v, QString::number(v));
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(w)) {
        const double v = std::clamp(7.0, spin->minimum(), spin->maximum());
        return numero(v, QLocale().toString(v, 'f', spin->decimals()).remove(QLocale().groupSeparator()));
    }
    if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
        return textoPuro(QStringLiteral("Teste digitado"));
    auto *edit = qobject_cast<QLineEdit *>(w);
    if (!edit)
        return std::nullopt;
    auto *link = w->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly);
    const db::Field *campo = link ? link->field() : nullptr;
    // a code whose name the window shows beside it
    if (auto *nome = w->parentWidget() ? w->parentWidget()->findChild<TDescricaoDoCodigo *>(QStringLiteral("edtDescricao_") + w->objectName())
                                       : nullptr) {
        const bool pessoa = nome->Sql().contains(QLatin1String("CADASTRO"));
        const QString codigo = pessoa ? kCadastroSemeado : kLocalDigitado;
        return TTentativa{codigo, [codigo](const QString &s) { return s.trimmed().compare(codigo, Qt::CaseInsensitive) == 0; },
                          pessoa ? QStringLiteral("Cadastro Semeado") : QStringLiteral("Local Semeado")};
    }
    // a code of another table whose seeded row has a name to show
    if (auto *pesquisa = dynamic_cast<TControleComPesquisa *>(w); pesquisa && !pesquisa->MenuLookup.isEmpty())
        if (const auto semeado = codigoDaPesquisa(pesquisa->MenuLookup, campo)) {
            const QString codigo = semeado->first;
            if (!edit->inputMask().isEmpty())
                return TTentativa{codigo, [codigo](const QString &s) { return digitos(s).startsWith(digitos(codigo)); }, semeado->second};
            return TTentativa{codigo, [codigo](const QString &s) { return s.trimmed().compare(codigo, Qt::CaseInsensitive) == 0; },
                              semeado->second};
        }
    if (!edit->inputMask().isEmpty()) {
        const bool data = (campo && (campo->dataType() == db::FieldType::Date || campo->dataType() == db::FieldType::DateTime))
                          || edit->inputMask().startsWith(QLatin1String("99/99/")) || edit->inputMask().startsWith(QLatin1String("00/00/"));
        // the accounting month of a document is kept by its last day
        const QString dia = campo && campo->fieldName().compare(QLatin1String("DATACOMP"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("310320260000")
                                : QStringLiteral("160320261030");
        const QString texto = preencherMascara(edit->inputMask(), data ? dia : QStringLiteral("1234567890"));
        return TTentativa{texto, [texto](const QString &s) { return !digitos(texto).isEmpty() && digitos(s) == digitos(texto); }, {}};
    }
    // a month box shows the month of the day typed, by its name
    if (auto *mes = qobject_cast<TDBDataHora *>(w); mes && campo && mes->MesEAno()) {
        const QString esperado = db::formatDateTime(mes->DisplayFormat, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        return TTentativa{QStringLiteral("16/03/2026"), [esperado](const QString &s) { return s.trimmed() == esperado; }, {}};
    }
    if (campo) {
        const std::optional<TValorDigitado> v = valorParaOCampo(*campo, w);
        if (!v)
            return std::nullopt;
        switch (campo->dataType()) {
        case db::FieldType::Float:
        case db::FieldType::Currency:
        case db::FieldType::BCD:
            return numero(12.5, v->texto);
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::Word:
        case db::FieldType::LargeInt:
            return numero(v->texto.toDouble(), v->texto);
        case db::FieldType::Date:
        case db::FieldType::DateTime:
        case db::FieldType::TimeStamp: {
            const QString esperado = digitos(v->esperado);
            return TTentativa{v->texto, [esperado](const QString &s) { return digitos(s).startsWith(esperado); }, {}};
        }
        default: {
            const QString texto = edit->maxLength() < v->texto.size() ? v->texto.left(edit->maxLength()) : v->texto;
            return textoPuro(texto);
        }
        }
    }
    if (qobject_cast<TEdicaoNumerica *>(w))
        return numero(7, QStringLiteral("7"));
    if (const QValidator *val = edit->validator()) {
        if (auto *inteiro = qobject_cast<const QIntValidator *>(val)) {
            const int v = std::clamp(7, inteiro->bottom(), inteiro->top());
            return numero(v, QString::number(v));
        }
        if (qobject_cast<const QDoubleValidator *>(val))
            return numero(12.5, QStringLiteral("12,5"));
        QString t = QStringLiteral("7");
        int pos = 0;
        if (val->validate(t, pos) != QValidator::Acceptable) {
            t = QStringLiteral("Teste");
            pos = 0;
            if (val->validate(t, pos) != QValidator::Acceptable)
                return std::nullopt;
        }
        return textoPuro(t);
    }
    QString texto = QStringLiteral("Teste digitado");
    if (edit->maxLength() < texto.size())
        texto = texto.left(edit->maxLength());
    return textoPuro(texto);
}

// The text a control shows.
QString textoMostrado(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    return {};
}

bool somenteLeitura(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->isReadOnly();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->isReadOnly();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->isReadOnly();
    return true;
}

// On a page whose tab the window hides or switches off for this record.
bool emPaginaFechada(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *pilha = qobject_cast<QStackedWidget *>(p->parentWidget()))
            if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
                if (const int i = abas->indexOf(p); i >= 0 && (!abas->isTabVisible(i) || !abas->isTabEnabled(i)))
                    return true;
    return false;
}

// The controls of a window an operator types into, outer ones only: a spin box's or an
// editable combo's own line edit is the box itself.
QList<QWidget *> controlesDigitaveis(QWidget *janela)
{
    QList<QWidget *> r;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!(qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QPlainTextEdit *>(w)
              || qobject_cast<QTextEdit *>(w)))
            continue;
        bool dentro = false;
        for (QWidget *p = w->parentWidget(); p && p != janela && !dentro; p = p->parentWidget())
            dentro = p->inherits("QAbstractSpinBox") || p->inherits("QComboBox") || p->inherits("QAbstractItemView");
        if (dentro)
            continue;
        r << w;
    }
    return r;
}

// The texts a window shows in its labels and boxes, to find a lookup's name among.
QString textosDaJanela(QWidget *janela)
{
    QStringList t;
    for (QLabel *l : janela->findChildren<QLabel *>())
        if (l->isVisibleTo(janela))
            t << l->text();
    for (QLineEdit *e : janela->findChildren<QLineEdit *>())
        if (e->isVisibleTo(janela))
            t << e->text();
    for (QComboBox *c : janela->findChildren<QComboBox *>())
        if (c->isVisibleTo(janela))
            t << c->currentText();
    return t.join(u'\n');
}

// Boxes that still lose or misshow what is typed, by item and box, and what they do: each is a
// fault left for later, named here so that a new one fails the check.
const QHash<QString, QString> kCamposAindaComFalha = {
};

struct TContagemDosCampos {
    int conhecidas = 0;
    QStringList aindaComFalha;
    int tentados = 0;
    int mostrados = 0;
    int recusados = 0;
    QStringList falhas;
    QStringList recusas;
};

// The controls each typed into by keys; the items the run walks are a share of the menu when
// TESSELA_CAMPOS_PARTES and TESSELA_CAMPOS_PARTE say so.
TEST_F(Janelas, CadaCampoDasJanelasMostraOQueSeDigitaOuDizPorque)
{
    QScreen *tela = QGuiApplication::primaryScreen();
    ASSERT_EQ(tela->geometry().size(), kTela)
        << "a tela vem de QT_QPA_PLATFORM=offscreen:configfile=tests/integracao/janelas/tela-1366x768.json";
    // the place a document is typed with, by its name
    executar(QStringLiteral("delete from LOCAL where LOCAL = '%1'").arg(kLocalDigitado));
    executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('%1', 'Local Semeado')").arg(kLocalDigitado));
    abrir();
    janela->setGeometry(tela->availableGeometry());
    janela->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(ui::mdiArea());
    const int partes = std::max(1, qEnvironmentVariableIntValue("TESSELA_CAMPOS_PARTES"));
    const int parte = qEnvironmentVariableIntValue("TESSELA_CAMPOS_PARTE");
    const QString so = qEnvironmentVariable("TESSELA_JANELAS_ITENS");
    const bool passos = qEnvironmentVariableIsSet("TESSELA_JANELAS_PASSOS");

    QStringList semMotivo;
    int desligados = 0;
    const auto porSistema = itensPorSistema(semMotivo, desligados);
    TContagemDosCampos contagem;
    QSet<QString> vistosComFalha;
    int janelas = 0, indice = 0;

    auto tentarNaJanela = [&](const QString &item, QWidget *form) {
        ++janelas;
        const QString titulo = form->windowTitle().isEmpty() ? nomeDe(form) : form->windowTitle();
        if (auto *editor = qobject_cast<TEdicaoBase *>(form); editor && editor->TabelaEdicao.state() != db::DatasetState::Insert
                                                             && editor->btnIncluir->isVisible() && editor->btnIncluir->isEnabled())
            QTest::mouseClick(editor->btnIncluir, Qt::LeftButton);
        QApplication::processEvents();
        QList<QPointer<QWidget>> controles;
        for (QWidget *w : controlesDigitaveis(form))
            controles << w;
        for (const QPointer<QWidget> &w : controles) {
            if (!w)
                continue;
            mostrarPagina(w);
            QApplication::processEvents();
            if (!w || !w->isVisibleTo(form) || !w->isEnabled() || somenteLeitura(w) || emPaginaFechada(w))
                continue;
            const std::optional<TTentativa> tentativa = tentativaPara(w);
            if (!tentativa)
                continue;
            ++contagem.tentados;
            const QString legenda = legendaDe(w, form);
            const QString linha = QStringLiteral("%1 \"%2\" %3 (\"%4\")").arg(item, titulo, nomeDe(w), legenda);
            const size_t antes = presenter.shown.size();
            QApplication::setActiveWindow(janela.get());
            w->setFocus(Qt::TabFocusReason);
            // a dialog of the window is a window of its own: the operator's keys go to it
            if (!w->hasFocus() && w->window() != janela.get()) {
                QApplication::setActiveWindow(w->window());
                w->setFocus(Qt::TabFocusReason);
            }
            // a box the keys do not reach is clicked into, as the operator does
            if (!w->hasFocus())
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
            // what it held goes first, as an operator selects it; a masked box takes the keys from its start
            if (auto *e = qobject_cast<QLineEdit *>(w.data()); e && e->inputMask().isEmpty())
                e->selectAll();
            else if (auto *s = qobject_cast<QAbstractSpinBox *>(w.data()); s && !qobject_cast<QDateTimeEdit *>(s))
                s->selectAll();
            else if (auto *p = qobject_cast<QPlainTextEdit *>(w.data()))
                p->selectAll();
            else if (auto *t = qobject_cast<QTextEdit *>(w.data()))
                t->selectAll();
            QTest::keyClicks(w, tentativa->texto);
            if (!w)
                continue;
            QTest::keyClick(w, Qt::Key_Tab);
            QApplication::processEvents();
            if (!w) {
                contagem.falhas << linha + QStringLiteral(": o controle se foi ao sair dele");
                continue;
            }
            const QString chave = QStringLiteral("%1 %2").arg(item, nomeDe(w));
            auto falhou = [&](const QString &f) {
                if (const QString porque = kCamposAindaComFalha.value(chave); !porque.isEmpty()) {
                    ++contagem.conhecidas;
                    contagem.aindaComFalha << linha + QStringLiteral(": ") + porque;
                    vistosComFalha << chave;
                } else {
                    contagem.falhas << f;
                }
            };
            auto avaliar = [&] {
            const QString mostrado = textoMostrado(w);
            if (passos)
                std::fprintf(stderr, "  %s <- \"%s\": \"%s\"\n", qPrintable(linha), qPrintable(tentativa->texto), qPrintable(mostrado));
            QStringList ditas;
            for (size_t i = antes; i < presenter.shown.size(); ++i)
                ditas << presenter.shown[i].message.text;
            // A code the box refused stays in it to be mended, without a name: the refusal
            // is judged below.
            const bool semNome = !tentativa->descricao.isEmpty() && !textosDaJanela(form).contains(tentativa->descricao);
            if (tentativa->confere(mostrado) && !(semNome && !ditas.isEmpty())) {
                ++contagem.mostrados;
                if (semNome)
                    falhou(linha + QStringLiteral(": o código \"%1\" não mostra \"%2\"").arg(tentativa->texto, tentativa->descricao));
                return;
            }
            if (ditas.isEmpty()) {
                falhou(linha + QStringLiteral(": digitado \"%1\", mostra \"%2\"").arg(tentativa->texto, mostrado));
                return;
            }
            // A refusal names the caption the operator reads, never a column.
            const QString dito = ditas.join(QStringLiteral(" / "));
            auto *link = w->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly);
            const QString coluna = link && link->field() ? link->field()->fieldName() : QString();
            // the column is looked for outside the caption, which may hold its name
            QString semLegenda = dito;
            if (!legenda.isEmpty())
                semLegenda.remove(legenda, Qt::CaseInsensitive);
            const bool nomeiaColuna = !coluna.isEmpty() && coluna.compare(legenda, Qt::CaseInsensitive) != 0
                                      && semLegenda.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(coluna))));
            const bool nomeiaLegenda = legenda.isEmpty() || dito.contains(legenda, Qt::CaseInsensitive);
            if (nomeiaColuna || !nomeiaLegenda)
                falhou(linha + QStringLiteral(": recusou sem nomear o campo: \"%1\"").arg(dito.left(200)));
            else {
                ++contagem.recusados;
                contagem.recusas << linha + QStringLiteral(": \"%1\"").arg(dito.left(160));
            }
        };
            avaliar();
            // The operator gives up a refused text, in whichever box the refusal put the caret
            // back, before going on to the next box.
            if (presenter.shown.size() > antes) {
                QApplication::processEvents();
                if (QWidget *f = QApplication::focusWidget(); f && form->isAncestorOf(f))
                    QTest::keyClick(f, Qt::Key_Escape);
                QApplication::processEvents();
            }
        }
    };

    for (const auto &[sistema, itens] : porSistema) {
        selecionarSistema(sistema);
        for (const QString &nome : itens) {
            if (!so.isEmpty() && !nome.contains(so, Qt::CaseInsensitive))
                continue;
            if (indice++ % partes != parte)
                continue;
            QAction *acao = item(nome);
            if (!acao || !acao->isEnabled())
                continue;
            const QString rotulo = QStringLiteral("%1/%2").arg(sistema, nome);
            if (passos)
                std::fprintf(stderr, "%s\n", qPrintable(rotulo));
            const QList<QMdiSubWindow *> antes = ui::mdiArea()->subWindowList();
            {
                bool dentro = false;
                ui::ScopedModalRunner modais([&](QWidget *w) {
                    // a dialog the item opens is typed into where it runs, once
                    if (!dentro) {
                        dentro = true;
                        w->show();
                        QApplication::processEvents();
                        tentarNaJanela(rotulo, w);
                        w->hide();
                        dentro = false;
                    }
                    return int(ui::ModalResult::Cancel);
                });
                acao->trigger();
                QApplication::processEvents();
            }
            for (QMdiSubWindow *sub : ui::mdiArea()->subWindowList()) {
                if (antes.contains(sub) || !sub->widget())
                    continue;
                QWidget *form = sub->widget();
                if (auto *j = qobject_cast<TJanela *>(form))
                    j->LiberarAoFechar = false;
                ui::bringToFront(form);
                tentarNaJanela(rotulo, form);
                fechar(form);
            }
            QList<QPointer<QWidget>> topos;
            for (QWidget *topo : QApplication::topLevelWidgets())
                topos << topo;
            for (const QPointer<QWidget> &topo : topos)
                if (topo && topo != janela.get() && topo->isVisible() && !topo->inherits("QMenu") && topo->isWindow()
                    && !topo->inherits("QMdiSubWindow") && topo->windowType() != Qt::ToolTip)
                    fechar(topo);
        }
    }

    std::printf("\nCampos das janelas do menu numa tela de %dx%d (parte %d de %d)\n", kTela.width(), kTela.height(), parte + 1, partes);
    std::printf("  janelas                           %5d\n", janelas);
    std::printf("  campos digitados                  %5d\n", contagem.tentados);
    std::printf("  mostraram o digitado              %5d\n", contagem.mostrados);
    std::printf("  recusaram nomeando o campo        %5d\n", contagem.recusados);
    if (passos)
        for (const QString &r : contagem.recusas)
            std::printf("    %s\n", qPrintable(r));
    std::printf("  falhas ainda conhecidas           %5d\n", contagem.conhecidas);
    for (const QString &f : contagem.aindaComFalha)
        std::printf("    %s\n", qPrintable(f));
    // an entry whose box now shows what is typed, or is no longer met, leaves the table
    if (so.isEmpty() && partes == 1)
        for (auto e = kCamposAindaComFalha.constBegin(); e != kCamposAindaComFalha.constEnd(); ++e)
            if (!vistosComFalha.contains(e.key()))
                contagem.falhas << QStringLiteral("%1: não falha mais, e está entre as falhas conhecidas").arg(e.key());
    std::printf("  falharam                          %5d\n", int(contagem.falhas.size()));
    for (const QString &f : contagem.falhas)
        std::printf("    %s\n", qPrintable(f));
    std::fflush(stdout);
    if (so.isEmpty())
        EXPECT_GT(contagem.tentados, 100);
    EXPECT_TRUE(contagem.falhas.isEmpty()) << contagem.falhas.size() << " campos falharam";
}

}
