/*
 * Builds an options page from lists of fields and uses that builder for the stock page. Montar
 * walks the groups, has the controls of each made against the table it names, and files them by
 * column name, so that rules and links can find them through Controle. Links come after the lists,
 * because they look up the option they belong to. Toggling a check box runs Ajustar, where the
 * stock page enables what depends on it. Lists, rules and links therefore have to use the same
 * column names.
 */
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"

#include "Repositorio/custom/ManutencaoCamposExtras.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"
#include "platform/ui/MdiHost.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

void AbrirCamposExtrasDaOpcao(TOpcoesSF &janela, const QString &coluna)
{
    EditarCamposExtrasDaOpcao(coluna, &janela);
}

// The page widget must already have a layout, as the scroll area is added to it. Meant to run once
// per page object: corpo_, controles_ and grupos_ are filled here and never cleared.
void TPaginaDeCampos::Montar(TOpcoesSF &janela, QWidget *pagina)
{
    // The lists are long: the page scrolls.
    auto *rolagem = new QScrollArea(pagina);
    rolagem->setObjectName(Nome() + QStringLiteral("Rolagem"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *interior = new QWidget(rolagem);
    interior->setObjectName(Nome() + QStringLiteral("Corpo"));
    corpo_ = new QVBoxLayout(interior);
    rolagem->setWidget(interior);
    pagina->layout()->addWidget(rolagem);

    for (const TGrupoDeOpcoes &g : Grupos()) {
        // Table and group names are read as Latin-1 and so must stay plain ASCII, whereas captions
        // are read as UTF-8 and may have accents.
        db::DataSource *fonte = FonteDasOpcoes(janela, QString::fromLatin1(g.Tabela));
        // A group named again goes on in the same box (its options of another table).
        QFormLayout *formulario = nullptr;
        // An unnamed run gets a form of its own and is not recorded in grupos_, so Grupo cannot
        // find it.
        if (!g.Nome) {
            formulario = new QFormLayout;
            corpo_->addLayout(formulario);
        } else if (QWidget *grupo = grupos_.value(QString::fromLatin1(g.Nome))) {
            // The cast holds because a recorded group was given a QFormLayout when it was created
            // below. The caption of the repeated entry is not read: the first one stands.
            formulario = qobject_cast<QFormLayout *>(grupo->layout());
        } else {
            grupo = g.Titulo ? new QGroupBox(QString::fromUtf8(g.Titulo), interior) : new QWidget(interior);
            grupo->setObjectName(QString::fromLatin1(g.Nome));
            corpo_->addWidget(grupo);
            grupos_.insert(grupo->objectName(), grupo);
            formulario = new QFormLayout(grupo);
        }
        const QHash<QString, QWidget *> feitos = MontarCamposDeOpcoes(formulario, fonte, g.Campos);
        for (auto i = feitos.cbegin(); i != feitos.cend(); ++i) {
            // Keyed by column: if a column were listed twice, the rules would see just the later
            // control.
            controles_.insert(i.key(), i.value());
            // The rules follow the clicks at once.
            if (auto *marca = qobject_cast<QCheckBox *>(i.value()))
                QObject::connect(marca, &QCheckBox::toggled, pagina, [this, &janela] { Ajustar(janela); });
        }
    }
    MontarExtras(janela);
    // Last of all, so the spare height falls below the links; a widget added after it would be
    // pushed to the bottom edge.
    corpo_->addStretch();
}

// Makes a label that acts as a link. With `depois` it shares that control's parent and tries for
// the row after it; without, it belongs to the body and goes at its end. Connecting linkActivated
// is left to the caller.
QLabel *TPaginaDeCampos::Link(const QString &nome, const QString &texto, const QString &indisponivel, QWidget *depois)
{
    QWidget *pai = depois ? depois->parentWidget() : corpo_->parentWidget();
    // The href is a dummy that makes the label emit linkActivated. Escaping keeps a caption such
    // as "A & B" from being read as markup.
    auto *link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto.toHtmlEscaped()), pai);
    link->setObjectName(nome);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    if (!indisponivel.isEmpty())
        TornarIndisponivel(link, indisponivel);
    // Beside the option it belongs to: the row under it.
    auto *formulario = depois && pai ? qobject_cast<QFormLayout *>(pai->layout()) : nullptr;
    // Stays -1 when there is no form to ask, and getWidgetPosition also gives -1 for a widget it
    // does not hold, so one test below covers both.
    int linha = -1;
    QFormLayout::ItemRole papel;
    if (formulario)
        formulario->getWidgetPosition(depois, &linha, &papel);
    // An option in row 3 gets its link as row 4, across both columns, and the rows below move down
    // by one.
    if (linha >= 0)
        formulario->insertRow(linha + 1, link);
    else
        corpo_->addWidget(link);
    return link;
}

QLabel *TPaginaDeCampos::LinkDeCamposExtras(TOpcoesSF &janela, const QString &nome, const QString &coluna)
{
    QLabel *link = Link(nome, QStringLiteral("Editar"), {}, Controle(coluna));
    // coluna is captured by value because the click comes after this call has returned; janela is
    // a reference and must outlive the label. The name handed to Protegido comes from the link:
    // lnkEditarExtrasVenda gives TOpcoesSF::lnkEditarExtrasVendaClick.
    QObject::connect(link, &QLabel::linkActivated, link,
                     Protegido(&janela, QStringLiteral("TOpcoesSF::") + nome + QStringLiteral("Click"),
                               [&janela, coluna] { AbrirCamposExtrasDaOpcao(janela, coluna); }));
    return link;
}

// Asks the control and not the table, so a tick counts before the record is saved.
bool TPaginaDeCampos::Marcado(const QString &coluna) const
{
    return CaixaMarcada(Controle(coluna));
}

namespace {
const char *const kPesquisaNotaDeEstoque = PesquisaDeOpcao::NotasDeEstoque;
const char *const kPesquisaOperacaoInterna = PesquisaDeOpcao::OperacoesInternas;
const char *const kPesquisaCodFis = PesquisaDeOpcao::CodigosFiscais;
const char *const kPesquisaContaCorrente = PesquisaDeOpcao::ContasCorrentes;

using T = TTipoDeOpcao;

// A list holds options of one table, since the table is named by the group. Where the page
// alternates between PEMPRESA and PARFN, the lists are cut at each change.
const TCampoDeOpcao kEstoqueFechamento[] = {
    {"DataFechamentoEstoque", "Data de fechamento:", T::Data},
};
const TCampoDeOpcao kEstoqueEspecificacao[] = {
    {"UsarEspecificacaoProduto", "Usar especificações para produto"},
};
const TCampoDeOpcao kEstoqueInicioEmpresa[] = {
    {"UsarCamposExtrasVenda", "Usar campos extras nas vendas"},
    {"RestEdEdicaoDocSaidaSRemessa", "Não permitir edição de simples remessa"},
    {"PedirBemConsumidor", "Pedir bem consumidor"},
};
const TCampoDeOpcao kEstoqueComposicao[] = {
    {"UsarComposiçãoProduto", "Usar composição de produto"},
};
const TCampoDeOpcao kCustoMedioEmpresa[] = {
    {"BaseFiscal", "Base fiscal:", T::Lista,
     "Consumo=C;Revenda (descontar ICMS)=R;Industrialização (descontar ICMS e IPI)=I"},
    {"DataCustoMedio", "Data dos valores iniciais", T::Data},
    {"UsarCustoMedio", "Calcular custo médio a cada movimento"},
};
const TCampoDeOpcao kCustoMedioFN[] = {
    {"DataÚltimaAtuAutCustoMédio", "Data da última atualização", T::Data},
    {"CalcularICMSSTEntradasCM", "Calcular ICMS ST nas entradas de CST 60"},
};
const TCampoDeOpcao kConsumoDireto[] = {
    {"ConsDirCoddoc", "Documento", T::Pesquisa, nullptr, kPesquisaNotaDeEstoque, "coddoc"},
    {"ConsDirOperacao", "Operação", T::Pesquisa, nullptr, kPesquisaOperacaoInterna, "OPERACAO"},
    {"ConsDirValor", "Formação do valor", T::Texto},
    {"ConsDirHistórico", "Histórico", T::Texto},
};
const TCampoDeOpcao kNotaDeVendaEmpresa[] = {
    {"ImprimirVendaAposInclusao", "Imprimir após digitação", T::Lista, "1 - Não imprimir;2 - Perguntar;3 - Imprimir"},
};
const TCampoDeOpcao kNotaDeVendaFN[] = {
    {"MáximoItensVendaProdutos", "Máximo de itens por nota", T::Texto},
};
const TCampoDeOpcao kEstoqueMeioFN[] = {
    {"DevoluçãoComFinanceiro", "Gerar conta a receber na devolução a fornecedores"},
    {"ImprimirTrfAposInclusao", "Imprimir nota de transferência após digitação"},
};
const TCampoDeOpcao kEntrada[] = {
    {"CodDocNaEntrada", "Documento", T::Pesquisa, nullptr, kPesquisaNotaDeEstoque, "coddoc"},
    {"CFOPEntradaProprioEstado", "CFOP para o próprio estado", T::Pesquisa, nullptr, kPesquisaCodFis, "CODFIS"},
    {"BcoPrevistoParaQuitacao", "Conta corrente prevista para quitação", T::Pesquisa, nullptr, kPesquisaContaCorrente,
     "CODCONTA"},
    {"CFOPEntradaOutroEstado", "CFOP para outro estado", T::Pesquisa, nullptr, kPesquisaCodFis, "CODFIS"},
};
const TCampoDeOpcao kTransferencia[] = {
    {"CFOPTransferencia", "CFOP Origem", T::Pesquisa, nullptr, kPesquisaCodFis, "CODFIS"},
    {"DocNaTransferenciaAutomatica", "Documento", T::Pesquisa, nullptr, kPesquisaNotaDeEstoque, "coddoc"},
    {"OprNaTransferenciaAutomatica", "Operação", T::Pesquisa, nullptr, kPesquisaOperacaoInterna, "OPERACAO"},
    {"CFOPTransferenciaDestino", "CFOP Destino", T::Texto},
};
// Ajustar and MontarExtras look up GravarNumeracaoNFPorEstacao, NumeroNotaFiscal and GerarDPMP by
// these exact names, so a rename here has to be made there too.
const TCampoDeOpcao kEstoqueFimFN[] = {
    {"GravarNumeracaoNFPorEstacao", "Gravar numeração de notas fiscais por computador"},
    {"UsarLocalPorItem", "Definir opcionalmente local no item"},
    {"NumeroNotaFiscal", "Número da próxima NF:", T::Texto},
    {"RenegociarPagamentosNaDevoluca", "Renegociar pagamentos na devolução a fornecedores"},
    {"UsarEmbalagem", "Digitar informações sobre embalagens nos itens de  venda "},
    {"GerarDPMP", "Gerar Demonstrativo de Produção e Movimentação de Produtos para a ANP - DPMP"},
    {"MovimentacoesAutomaticas",
     "Não solicitar dados da transferência e da saída para consumo direto e transferência automática"},
};
const TCampoDeOpcao kEstoqueFimEmpresa[] = {
    {"RequisicaoSaidaConsumo", "Exigir requisição na saída do consumo"},
};
const TCampoDeOpcao kEstoqueFimFN2[] = {
    {"EstoqueGenéricoNaContratação", "Movimentar estoque de 'Genéricos' na Contratação de serviços"},
};
const TCampoDeOpcao kEstoqueFimEmpresa2[] = {
    {"ObrigaInformarClassificacaoSaidas", "Obrigatório o preenchimento da classificação nas saídas para consumo"},
    {"ExigirPedidoDeCompra", "Exigir pedido de compra nas entradas"},
};

// Sixteen runs make nine bare forms and five boxes, since grpCustoMedio and grpNotaDeVenda each
// appear twice: the first entry creates the box, the second adds the options of the other table to
// it.
const TGrupoDeOpcoes kGruposEstoque[] = {
    {nullptr, nullptr, "PEMPRESA", kEstoqueFechamento},
    {nullptr, nullptr, "PARFN", kEstoqueEspecificacao},
    {nullptr, nullptr, "PEMPRESA", kEstoqueInicioEmpresa},
    {nullptr, nullptr, "PARFN", kEstoqueComposicao},
    {"grpCustoMedio", "Custo médio", "PEMPRESA", kCustoMedioEmpresa},
    {"grpCustoMedio", "Custo médio", "PARFN", kCustoMedioFN},
    {"grpConsumoDireto", "Consumo direto", "PEMPRESA", kConsumoDireto},
    {"grpNotaDeVenda", "Nota fiscal de venda", "PEMPRESA", kNotaDeVendaEmpresa},
    {"grpNotaDeVenda", "Nota fiscal de venda", "PARFN", kNotaDeVendaFN},
    {nullptr, nullptr, "PARFN", kEstoqueMeioFN},
    {"grpEntrada", "Entrada", "PARFN", kEntrada},
    {"grpTransferenciaAutomatica", "Transferência automática", "PARFN", kTransferencia},
    {nullptr, nullptr, "PARFN", kEstoqueFimFN},
    {nullptr, nullptr, "PEMPRESA", kEstoqueFimEmpresa},
    {nullptr, nullptr, "PARFN", kEstoqueFimFN2},
    {nullptr, nullptr, "PEMPRESA", kEstoqueFimEmpresa2},
};

class TPaginaEstoque : public TPaginaDeCampos {
public:
    QString Titulo() const override { return QStringLiteral("Estoque"); }
    QString Nome() const override { return QStringLiteral("tbsEstoque"); }
    std::span<const TGrupoDeOpcoes> Grupos() const override { return kGruposEstoque; }

    void Ajustar(TOpcoesSF &) override
    {
        // Numbered per workstation, the next number is the one of the page "Usuário".
        if (QWidget *numero = Controle(QStringLiteral("NumeroNotaFiscal")))
            numero->setEnabled(!Marcado(QStringLiteral("GravarNumeracaoNFPorEstacao")));
        // Null until MontarExtras has run, while the check boxes are connected before that.
        if (lnkModeloDPMP_)
            lnkModeloDPMP_->setEnabled(Marcado(QStringLiteral("GerarDPMP")));
    }

protected:
    void MontarExtras(TOpcoesSF &janela) override
    {
        LinkDeCamposExtras(janela, QStringLiteral("lnkEditarEspecificacao"), QStringLiteral("UsarEspecificacaoProduto"));
        LinkDeCamposExtras(janela, QStringLiteral("lnkEditarExtrasVenda"), QStringLiteral("UsarCamposExtrasVenda"));
        // Kept in a member, unlike the two links above, because Ajustar switches it with
        // GerarDPMP.
        lnkModeloDPMP_ = Link(QStringLiteral("lnkModeloDPMP"), QStringLiteral("Editar modelo do DPMP"), {},
                              Controle(QStringLiteral("GerarDPMP")));
        QObject::connect(lnkModeloDPMP_, &QLabel::linkActivated, lnkModeloDPMP_,
                         Protegido(&janela, QStringLiteral("TOpcoesSF::EditarModeloDPMPClick"), [&janela] {
                             db::Dataset &parfn = janela.tblParFN;
                             // The handler owns this form and only lends it to the editor through
                             // get(); it is destroyed when the handler returns.
                             std::unique_ptr<TVisualizacaoDeRelatorio> tela = FormularioDoModelo(QStringLiteral("ModeloArquivoDPMP"));
                             EditarModeloFr2(parfn.fieldByName(QStringLiteral("ModeloArquivoDPMP")),
                                             QStringLiteral("Modelo de arquivo DPMP"), tela.get());
                         }));
    }

private:
    QLabel *lnkModeloDPMP_ = nullptr;
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaEstoque()
{
    return std::make_unique<TPaginaEstoque>();
}
