// Leaving the item grid: the federal retentions of service sales, the categories, the document's
// ICMS-ST and FCP, the service and IRRF totals, the general discount, PIS/COFINS, the document
// tax totals and ICMS columns, the import taxes, TOTITENS and CBS/IBS, always in this order, as
// each step reads what the one before it wrote.
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "Sf/gravacao/ValorLiquido.h"
#include "platform/db/Field.h"
#include "platform/ui/TabSheet.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ImpostosDoDocumento.h"
#include "tributos/SaidaDaGrade.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <cmath>
#include <optional>
#include <utility>

using namespace sf;
using namespace sf::leitura;

namespace saidadagrade {

using sf::leitura::Editando;

bool Servico(const db::Dataset &itens)
{
    return PrimeiroValor(QStringLiteral("select Tipo from REF where NUMREF=:N"), {Valor(itens, "NUMREF")})
               .toString()
               .trimmed()
               .toUpper()
           == u"S";
}

// The items' display controls disabled for the time of a scan, unless they were already, and
// the operator's row given back on every way out.
class LinhaGuardada {
public:
    explicit LinhaGuardada(db::Dataset &itens) : itens_(itens)
    {
        desabilitou_ = !itens_.controlsDisabled();
        if (desabilitou_)
            itens_.disableControls();
        if (itens_.isActive())
            marca_ = itens_.bookmark();
    }
    ~LinhaGuardada()
    {
        if (marca_ && itens_.isActive() && itens_.bookmarkValid(marca_) && !Editando(itens_))
            itens_.gotoBookmark(marca_);
        if (desabilitou_)
            itens_.enableControls();
    }
    LinhaGuardada(const LinhaGuardada &) = delete;
    LinhaGuardada &operator=(const LinhaGuardada &) = delete;

private:
    db::Dataset &itens_;
    db::Bookmark marca_{};
    bool desabilitou_ = false;
};

// Every item from the first, the current one posted before; the row is the caller's to keep.
template <class F>
void Percorrer(db::Dataset &itens, F f)
{
    if (!itens.isActive())
        return;
    if (Editando(itens))
        itens.post();
    for (itens.first(); !itens.eof(); itens.next())
        f(itens);
}

std::shared_ptr<const std::vector<tributos::Item>> Linhas(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    if (Editando(itens))
        itens.post();
    return e.LinhasDosItens(itens);
}

void Zerar(db::Dataset &d, std::initializer_list<const char *> colunas)
{
    tributos::Escritas e;
    for (const char *c : colunas)
        if (d.findField(QString::fromLatin1(c)))
            e.push_back({QString::fromLatin1(c), 0.0});
    EscreverNaLinha(d, e);
}

// Step 5: the CSLL, COFINS and PIS a customer retains on a service sale.
void RetencoesFederais(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    const int tipo = e.TipoDocumento();
    if (tipo == 1 || tipo == 42) {
        e.TotalServicosItens = 0;
        if (tipo == 1)
            e.TotalServicosItens = Numero(e.TabelaEdicao, "TOTITENS");
        else
            Percorrer(itens, [&](db::Dataset &d) {
                if (Servico(d))
                    e.TotalServicosItens += Arredondar(Numero(d, "QTDE") * Numero(d, "VALOR"));
            });
        const double limite = ParametroNumero("LimiteMínimoRecolhimentoTF");
        if (!(limite < e.TotalServicosItens)) {
            Zerar(e.TabelaEdicao, {"CSLLRetida", "COFINSRetida", "PISRetido"});
            Percorrer(itens, [](db::Dataset &d) {
                Zerar(d, {"CSLLRetida", "PISRetido", "COFINSRetida"});
                d.post();
            });
        } else {
            const auto &op = e.NaSaidaDaGrade;
            if (op.CarregarRetencoesDoParticipante)
                op.CarregarRetencoesDoParticipante();
            Percorrer(itens, [&](db::Dataset &d) {
                if (tipo == 42 && !Servico(d))
                    return;
                d.edit();
                if (op.ExecutarAntesDeAlterarItem)
                    op.ExecutarAntesDeAlterarItem(d);
                if (op.CalcularRetencoesTFItem)
                    op.CalcularRetencoesTFItem(d, Numero(d, "VALOR"));
                d.post();
                if (op.ExecutarDepoisDeAlterarItem)
                    op.ExecutarDepoisDeAlterarItem(d);
            });
            e.AjustarTela();
        }
    }
    if (e.ISSRetido)
        CalcularValorLancamento(e);
}

// Step 6: the categories of the document from its items' products.
void Categorias(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    if (!e.ClassificacaoItensDesatualizada || !e.GuiaDeClassificacaoVisivel())
        return;
    if (e.TipoDocumento() == 28 && !ValorPositivo(Numero(e.TabelaEdicao, "TOTITENS")))
        return;
    bool semCategoria = false;
    Percorrer(itens, [&](db::Dataset &d) { semCategoria = semCategoria || Texto(d, "CategoriaIT").trimmed().isEmpty(); });
    if (semCategoria)
        return;
    if (e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos)
        e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos();
    // the routine of the provision entries decides by the party whether there is one
    if (e.IntegracaoContabil && e.NaSaidaDaGrade.CalcularLctosCtbProvisao)
        e.NaSaidaDaGrade.CalcularLctosCtbProvisao();
}

// Steps 7 and 8: the ICMS-ST of the document with its expenses' share, and the FCP.
void ICMSST(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    if (!e.CalculaICMSST)
        return;
    db::Dataset &m = e.TabelaEdicao;
    if (!Editando(m))
        m.edit();
    const tributos::Contexto ctx = e.ContextoDosTributos();
    std::shared_ptr<const std::vector<tributos::Item>> linhas;
    const bool leItens = !e.Receber() && e.TipoDocumento() == 7 && ctx.CalcularICMSSTEntradasCM && itens.isActive()
                         && !Editando(itens);
    if (leItens) {
        LinhaGuardada guarda(itens);
        linhas = Linhas(e, itens);
    }
    const tributos::TotaisDoDocumento &totais = e;
    if (!ModuloDados)
        return;
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    e.EscreverNoCabecalho(
        tributos::ICMSSTDaSaidaDaGrade(ctx, e.CabecalhoDosTributos(), totais, leItens ? linhas.get() : nullptr, consultas));
    e.EscreverNoCabecalho(tributos::FCPDaSaidaDaGrade(ctx, e.CabecalhoDosTributos(), totais));
}

// Step 10: the general discount, the sum of the items'. A typed one the items do not carry at
// all is spread over them first, as the spread command would, rather than lost.
void DescontoGeral(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    if (!itens.isActive())
        return;
    db::Dataset &m = e.TabelaEdicao;
    auto linhas = Linhas(e, itens);
    const double digitado = Numero(m, "DESCINC");
    if (ValorPositivo(digitado) && !linhas->empty() && !ValorPositivo(tributos::DescontoDosItens(*linhas))
        && ConjuntoDeTipos{7, 8, 9, 14, 15, 19, 20, 28, 29, 30, 33, 37, 42, 43, 47}.Contem(e.TipoDocumento())) {
        e.RatearDescontoEntreOsItens(digitado);
        linhas = Linhas(e, itens);
    }
    e.EscreverNoCabecalho(tributos::DescontoGeralDosItens(e.CabecalhoDosTributos(), *linhas));
}

// Step 11: PIS and COFINS of the goods and services that bear them.
void PISCOFINS(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    constexpr ConjuntoDeTipos tipos{1, 2, 4, 5, 7, 8, 9, 14, 19, 20, 28, 29, 30, 33, 37, 42, 43, 47};
    constexpr ConjuntoDeTipos mercadorias{7, 8, 9, 14, 19, 20, 28, 29, 30, 33, 37, 42, 43, 47};
    const int tipo = e.TipoDocumento();
    if (!tipos.Contem(tipo) || !e.TemPISCOFINS())
        return;
    e.CalcularBasePISCOFINSDosItens();
    if (mercadorias.Contem(tipo)) {
        e.RatearDespesasNaBasePISCOFINS(itens, e.Receber(), true);
        e.RatearDespesasNaBasePISCOFINS(itens, e.Receber(), false);
    }
    db::Dataset &m = e.TabelaEdicao;
    if (Editando(m))
        EscreverNaLinha(m, {{QStringLiteral("Base PIS"), e.TotalBasePISItens},
                            {QStringLiteral("BaseCOFINS"), e.TotalBaseCOFINSItens},
                            {QStringLiteral("PIS"), e.TotalPISItens},
                            {QStringLiteral("COFINS"), e.TotalCOFINSItens}});
}

// Step 19: "Gerar Remessa" offered while an item carries an auxiliary product. The scan is
// nothing when the kind offers no shipment; else whether an item carries one.
std::optional<bool> ItemComProdutoAuxiliar(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    if (!e.Receber() || !ConjuntoDeTipos{14, 28, 30}.Contem(e.TipoDocumento()) || !itens.isActive())
        return std::nullopt;
    bool auxiliar = false;
    const db::Field *campo = itens.findField(QStringLiteral("ProdutoAuxiliar"));
    Percorrer(itens, [&](db::Dataset &) { auxiliar = auxiliar || (campo && campo->asFloat() > 0); });
    return auxiliar;
}

void GerarRemessa(TEdicaoDocFinanceiro &e, std::optional<bool> auxiliar)
{
    if (!auxiliar || !e.chkGerarRemessa)
        return;
    e.chkGerarRemessa->setEnabled(*auxiliar);
    // A style sheet set again polishes the box again, at every exit: only a change is written.
    const QString cor = *auxiliar ? QStringLiteral("color: red") : QStringLiteral("color: black");
    if (e.chkGerarRemessa->font().bold() == *auxiliar && e.chkGerarRemessa->styleSheet() == cor)
        return;
    QFont fonte = e.chkGerarRemessa->font();
    fonte.setBold(*auxiliar);
    e.chkGerarRemessa->setFont(fonte);
    e.chkGerarRemessa->setStyleSheet(cor);
}

} // namespace saidadagrade

using namespace saidadagrade;

bool TEdicaoDocFinanceiro::GuiaDeClassificacaoVisivel() const
{
    for (QWidget *guia : {tbsCategoria, tbsClassificacao})
        if (auto *folha = qobject_cast<ui::TabSheet *>(guia); folha && folha->tabVisible())
            return true;
    return false;
}

void TEdicaoDocFinanceiro::dbgDocfinitExit(QObject *sender)
{
    // What a change of the net value and of the header reruns (the instalments, then the screen
    // rules) runs once, after the last step, as it would have run after the last change; on an
    // error too, before it goes on. The screen rules the instalments ask for wait for the end.
    const auto pendentes = [this] {
        struct Fim {
            int &n;
            ~Fim() { --n; }
        };
        {
            const Fim fim{SaidaDaGradeEmCurso};
            if (SaidaDaGradeEmCurso > 1)
                return;
            if (std::exchange(ParcelasPendentes, false) && TabelaEdicao.isActive())
                sf::DocfinVALORLCTOChange(*this);
            // a change of the value the instalments make themselves reruns nothing, as before
            ParcelasPendentes = false;
        }
        if (std::exchange(TelaPendente, false))
            AjustarTelaUmaVez();
    };
    ++SaidaDaGradeEmCurso;
    try {
        SairDaGradeDeItens(sender);
    } catch (...) {
        pendentes();
        throw;
    }
    pendentes();
}

void TEdicaoDocFinanceiro::SairDaGradeDeItens(QObject *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("dbgDocfinitExit"));
    db::Dataset *conjunto = ItensDoDocumento();
    if (!execucao || !conjunto || !TabelaEdicao.isActive())
        return;
    db::Dataset &itens = *conjunto;
    const int tipo = Estado.TipoDocumento;
    const bool receber = Estado.Receber;
    db::Dataset &m = TabelaEdicao;

    // the items are read once for every step that reads them all, until one changes
    // 1. Sub-apuração observations, even on a document only browsed.
    if (CalculaICMS && (tipo == 14 || (tipo == 28 && receber) || tipo == 19))
        GerarObservacoesSubApuracao();
    // 2.
    if (!Editando(m) || tipo == 44 || NotaPropriaAutorizada)
        return;
    // a new line nobody typed into goes away as the grid leaves it, instead of being posted
    // below as an item without a product
    if (itens.state() == db::DatasetState::Insert && !itens.modified())
        itens.cancel();
    std::optional<bool> auxiliar;
    bool auxiliarLido = false;
    {
        // 3. Steps 4 to 17 with the operator's row and the grid given back on every way out.
        LinhaGuardada guarda(itens);
        // The exit rebuilds the header from all the items: an item it rewrites adds no
        // difference of its own, but where it calls the item hooks itself.
        TValorTemporario<int> semGanchos(GanchosDosItensSuspensos, GanchosDosItensSuspensos + 1);
        // 4.
        if (LibCamposAgregados)
            CancelarInclusaoVazia(itens);
        // 5.
        if (receber && TributosFederaisNaEmissao)
            RetencoesFederais(*this, itens);
        // 6.
        Categorias(*this, itens);
        // 7 and 8.
        ICMSST(*this, itens);
        // 9.
        if (tipo == 4 || tipo == 42 || tipo == 47) {
            TotalServicosItens = 0;
            TotalIRRFItens = 0;
            Percorrer(itens, [&](db::Dataset &d) {
                if (Servico(d))
                    TotalServicosItens += Arredondar(Numero(d, "QTDE") * Numero(d, "VALOR"));
                TotalIRRFItens += Arredondar(Numero(d, "QTDE") * Numero(d, "IRRF"));
            });
        }
        // 10.
        DescontoGeral(*this, itens);
        // 11.
        PISCOFINS(*this, itens);
        // 12.
        if (Editando(itens))
            itens.post();
        // 13.
        CalcularImpostosItens(itens, true);
        // 14.
        if ((CalculaICMS || ((tipo == 1 || tipo == 2) && Estado.Parametros.UsarServicoeMercadoria)
             || (tipo == 4 && Estado.Parametros.InformarCFOPNaContratacao))
            && !ValidandoGravacao)
            CalcularICMSDocumento();
        // 15.
        if (!receber && UFOrigem.trimmed().toUpper() == u"EX")
            EscreverNoCabecalho(tributos::CalcularImpostosImportacaoDosItens(*Linhas(*this, itens)));
        // 16.
        if (!Editando(m))
            m.edit();
        // The same total again (an empty total over no items) is no change of the items: it
        // must not run the net value over a value typed in the header.
        const tributos::Escritas total = tributos::TotalDosItens(*Linhas(*this, itens));
        if (total.size() != 1 || std::abs(Numero(m, "TOTITENS") - total.front().Valor.toDouble()) > 4e-7)
            EscreverNoCabecalho(total);
        // 17.
        if (CalculaIBSCBS) {
            TotalizarIBSCBS(itens);
            if (ValorPositivo(Numero(m, "FRETE")) || ValorPositivo(Numero(m, "DESPESAS"))
                || ValorPositivo(Numero(m, "SEGURO")))
                RatearDespesasNaBaseIBSCBS(itens);
        }
        // 19's scan of the items while the grid is still held, so it is refreshed once
        if (!Editando(itens)) {
            auxiliar = ItemComProdutoAuxiliar(*this, itens);
            auxiliarLido = true;
        }
    } // 18.
    // 19.
    if (!auxiliarLido) {
        LinhaGuardada guarda(itens);
        auxiliar = ItemComProdutoAuxiliar(*this, itens);
    }
    GerarRemessa(*this, auxiliar);
}

void TEdicaoDocFinanceiro::qryDocrecitBeforePost(db::Dataset &itens)
{
    if (db::Field *bem = itens.findField(QStringLiteral("BEM")); bem && !bem->isNull() && bem->asFloat() == 0)
        bem->clear();
}

namespace saidadagrade {

// Leaving a grid for a control outside it: a focus moving between the grid's own cell editors
// stays inside.
class SaidaDaGrade : public QObject {
public:
    SaidaDaGrade(TEdicaoDocFinanceiro &e, TGradeEdicao *grade) : QObject(grade), e_(&e), grade_(grade)
    {
        setObjectName(QStringLiteral("SaidaDaGrade"));
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // a window being destroyed takes the focus from its grid too: nothing to rebuild then
        if (evento->type() == QEvent::FocusOut && objeto == grade_ && e_ && *e_->Vivo()) {
            QWidget *foco = QApplication::focusWidget();
            if (!foco || !grade_->isAncestorOf(foco))
                ExecutarProtegido(e_, QStringLiteral("TEdicaoDocFinanceiro::dbgDocfinitExit"),
                                  [this] { e_->dbgDocfinitExit(grade_); });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<TEdicaoDocFinanceiro> e_;
    TGradeEdicao *grade_;
};

} // namespace saidadagrade

void TEdicaoDocFinanceiro::LigarSaidaDaGrade()
{
    for (TGradeEdicao *grade : {dbgDocfinit, dbgDocpagit, grdDocpagcp})
        if (grade && !grade->findChild<QObject *>(QStringLiteral("SaidaDaGrade"), Qt::FindDirectChildrenOnly))
            grade->installEventFilter(new SaidaDaGrade(*this, grade));
    if (db::Dataset *itens = Conjunto(QStringLiteral("qryDocrecit"))) {
        const QPointer<TEdicaoDocFinanceiro> eu(this);
        const std::shared_ptr<const bool> vivo = Vivo();
        itens->beforePost.chain([eu, vivo](db::Dataset &d) {
            if (*vivo && eu)
                eu->qryDocrecitBeforePost(d);
        });
    }
    // any change of the items drops what was read of them
    for (const char *nome : {"qryDocrecit", "qryDocpagit"})
        if (db::Dataset *itens = Conjunto(QString::fromLatin1(nome))) {
            const QPointer<TEdicaoDocFinanceiro> eu(this);
            const std::shared_ptr<const bool> vivo = Vivo();
            const auto esquecer = [eu, vivo](db::Dataset &) {
                if (*vivo && eu)
                    eu->ItensLidos.Itens.reset();
            };
            for (db::Event<db::Dataset &> *evento : {&itens->beforeEdit, &itens->beforeInsert, &itens->afterPost,
                                                     &itens->afterDelete, &itens->afterCancel, &itens->afterOpen,
                                                     &itens->afterClose})
                evento->chain(esquecer);
        }
}
