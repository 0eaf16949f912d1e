// Steps 31 to 41 of the checks before saving: tax codes, service notes and the final checks, with
// the settlement right of the operator.
#include "Sf/gravacao/ValidacaoDoDocumento.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Quitacao/Quitacao.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QLabel>
#include <QMainWindow>
#include <QSet>
#include <QTabWidget>

#include <cmath>
#include <memory>

namespace sf {

namespace verificacoesfinais {

using namespace leitura;

bool AcimaDaTolerancia(double v) { return std::abs(v) > ToleranciaValor; }

// Empty, or the two blanks the code combos store for "undefined".
bool Vazio(const QString &texto) { return texto.trimmed().isEmpty(); }

// The rows of a data set, the current one put back afterwards; a row being typed is posted
// first, as leaving the grid would.
template <class F>
void PercorrerLinhas(db::Dataset &d, F f)
{
    if (!d.isActive())
        return;
    if (d.isEditing())
        d.post();
    const db::Bookmark marca = d.bookmark();
    d.disableControls();
    struct Volta {
        db::Dataset &d;
        db::Bookmark marca;
        ~Volta()
        {
            if (d.bookmarkValid(marca))
                d.gotoBookmark(marca);
            d.enableControls();
        }
    } volta{d, marca};
    for (d.first(); !d.eof(); d.next())
        f(d);
}

// Brings the operator to the page that holds the missing value.
void MostrarPagina(QTabWidget *paginas, QWidget *pagina)
{
    if (paginas && pagina && paginas->indexOf(pagina) >= 0)
        paginas->setCurrentWidget(pagina);
}

void Focar(QWidget *controle)
{
    if (controle && controle->isEnabled() && controle->isVisible())
        controle->setFocus();
}

// The grid on the current row and the column of a field.
void FocarColuna(TGradeEdicao *grade, const QString &campo)
{
    if (!grade)
        return;
    if (ui::DatasetModel *modelo = grade->datasetModel()) {
        const int linha = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (db::Field *f = grade->fieldAtColumn(c); f && f->fieldName().compare(campo, Qt::CaseInsensitive) == 0) {
                grade->setCurrentIndex(modelo->index(linha, c));
                break;
            }
    }
    Focar(grade);
}

// A control's own visibility flag, whatever its window and pages show now.
bool Exibido(const QWidget *w) { return w && !w->isHidden(); }

bool NoLado(const TEdicaoDocFinanceiro &e, std::initializer_list<int> tipos)
{
    for (int t : tipos)
        if (e.TipoDocumento() == t)
            return true;
    return false;
}

bool MesmaData(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toDateTime() == b.toDateTime();
}

double ComoNumero(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace verificacoesfinais

using namespace verificacoesfinais;

// The amounts allowed go with the authoriser's name, so the next save of the same values passes.
static void GuardarAutorizacao(db::Dataset &m, const QString &autorizador, const TAcrescimosDaLinha &a)
{
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("AutorizadorAcrescimos")).setValue(autorizador);
    m.fieldByName(QStringLiteral("ACRESCIMOAAutorizar")).setValue(a.Acrescimo);
    m.fieldByName(QStringLiteral("DESCONTOAAutorizar")).setValue(a.Desconto);
}

// Whether the surcharge, discount and other values of the settlement are within the company's
// limit, or authorised: by an authoriser already named for these amounts, by the operator's own
// right, or by an authoriser asked now (his name is then kept with the amounts he allowed), also
// when a surcharge or discount grew past what was allowed before. The rule is the settlement's.
bool AutorizarAcrescimos(TEdicaoDocFinanceiro &e)
{
    if (Parametro("UsarLimiteMaximoDeAcrescimos") != u"S")
        return true;
    db::Dataset &m = e.TabelaEdicao;
    TParametrosDaQuitacao p;
    p.UsarLimiteMaximoDeAcrescimos = true;
    p.LimTolMaximoDeAcrescimos = ParametroNumero("LimTolMaximoDeAcrescimos");
    p.ValorMaximoDeAcrescimos = ParametroNumero("ValorMaximoDeAcrescimos");
    p.PercentualMaximoDeAcrescimos = ParametroNumero("PercentualMximoaDeAcrescimos");
    TAcrescimosDaLinha a;
    a.Valor = Numero(m, "VALOR");
    a.Acrescimo = Numero(m, "ACRESCIMO");
    a.Desconto = Numero(m, "DESCONTO");
    a.Outros = Numero(m, "OUTROS");
    a.Autorizado = !Vazio(Texto(m, "AutorizadorAcrescimos"));
    a.AcrescimoAutorizado = Numero(m, "ACRESCIMOAAutorizar");
    a.DescontoAutorizado = Numero(m, "DESCONTOAAutorizar");
    a.OperadorPodeAutorizar = ModuloDados && PodeAutorizarAcrescimos(ModuloDados->Empresa, ModuloDados->ObterNomeOperador());
    const TAcrescimosNoLimite limite = AvaliarAcrescimos(p, a);
    if (limite != TAcrescimosNoLimite::ExigemAutorizador && limite != TAcrescimosNoLimite::SuperamOAutorizado)
        return true;
    TPedeAutorizadorAcrescimos pedido(ui::mainWindow());
    if (ui::runModal(&pedido) != int(ui::ModalResult::Ok) || pedido.NomeAutorizador.trimmed().isEmpty()) {
        // what was allowed no longer covers the amounts: the save stops with the reason
        if (limite == TAcrescimosNoLimite::SuperamOAutorizado)
            Recusar(QStringLiteral("Valor dos acréscimos/descontos supera o valor previamente autorizado"));
        return false;
    }
    GuardarAutorizacao(m, pedido.NomeAutorizador.trimmed(), a);
    return true;
}

// What an operator without the settlement right (or without the sale-price right) changed in
// the document: the screen only hides or locks those controls; the save refuses the change.
void VerificarDireitosDaQuitacao(TEdicaoDocFinanceiro &e)
{
    if (e.Estado.GeracaoAutomatica || !ModuloDados)
        return;
    db::Dataset &m = e.TabelaEdicao;
    const bool semQuitacao = e.Regras.PodeAcessarGuiaQuitacao == u"N";
    const bool semPreco = e.Receber() && e.Financeiro() && e.Regras.PrecoDeVenda == u"N";
    if (!semQuitacao && !semPreco)
        return;
    const bool novo = m.state() == db::DatasetState::Insert;
    const QVariant numint = Valor(m, "NUMINT");
    if (semQuitacao) {
        // What the database holds, not what the window loaded: a settlement made meanwhile by
        // someone allowed to is not undone from here either.
        QVariant situacao, data, pago, lancamento;
        if (!novo && !numint.isNull()) {
            const auto gravado = Consulta(
                QStringLiteral("select SITPGTO, DATAPGTO, VALORPAGO, NUMLANBCO from %1 where NUMINT=:N").arg(e.NomeTabela()), {numint});
            if (!gravado->isEmpty()) {
                situacao = gravado->field(0).value();
                data = gravado->field(1).value();
                pago = gravado->field(2).value();
                lancamento = gravado->field(3).value();
            }
        }
        const bool quitadoAntes = situacao.toString().trimmed() == u"Q";
        const bool quitadoAgora = Texto(m, "SITPGTO").trimmed() == u"Q";
        bool alterado = quitadoAntes != quitadoAgora || !MesmaData(data, Valor(m, "DATAPGTO"))
                        || AcimaDaTolerancia(ComoNumero(pago) - Numero(m, "VALORPAGO"))
                        || ComoNumero(lancamento) != Numero(m, "NUMLANBCO");
        for (const char *conjunto : {"qryDiario", "qryDiaevent"})
            if (db::Dataset *d = e.Conjunto(QString::fromLatin1(conjunto)); d && d->isActive())
                alterado = alterado || d->isEditing() || d->updatesPending();
        if (alterado)
            Recusar(QStringLiteral("Operador sem permissão de quitação: a situação, a data da quitação, o valor pago e o lançamento "
                                   "bancário do documento não podem ser alterados."));
    }
    if (semPreco && !novo && !numint.isNull()) {
        db::Dataset *itens = e.ItensDoDocumento();
        if (!itens || !itens->isActive() || !itens->findField(QStringLiteral("ID_ITEM")))
            return;
        QHash<qint64, double> gravados;
        const auto d = Consulta(QStringLiteral("select ID_ITEM, VALOR from DOCRECIT where NUMINT=:N"), {numint});
        for (d->first(); !d->eof(); d->next())
            gravados.insert(d->field(0).asLargeInt(), d->field(1).asFloat());
        PercorrerLinhas(*itens, [&](db::Dataset &i) {
            const db::Field &id = i.fieldByName(QStringLiteral("ID_ITEM"));
            if (id.isNull() || !gravados.contains(id.asLargeInt()))
                return;
            if (AcimaDaTolerancia(gravados.value(id.asLargeInt()) - Numero(i, "VALOR")))
                Recusar(QStringLiteral("Operador sem permissão para alterar o preço de venda: o valor unitário do produto %1 não "
                                       "pode ser alterado.")
                            .arg(Texto(i, "NUMREF")));
        });
    }
}

void PrepararVerificacoesFinais(TEdicaoDocFinanceiro &) {}

// PIS and COFINS of the documents without items: a code without a calculation base takes
// neither base nor rate.
void Passo31(TEdicaoDocFinanceiro &e)
{
    if (!NoLado(e, {0, 21, 34, 44}))
        return;
    const db::Dataset &m = e.TabelaEdicao;
    if (!CSTComBaseCalculo(Texto(m, "CST_COFINS").trimmed())
        && (Numero(m, "BaseCOFINS") > ToleranciaValor || Numero(m, "AlíquotaCOFINS") > ToleranciaValor))
        Recusar(QStringLiteral("Não pode haver valor de base de cálculo e/ou alíquota para este CST da COFINS"));
    if (!CSTComBaseCalculo(Texto(m, "CST_PIS").trimmed())
        && (Numero(m, "Base PIS") > ToleranciaValor || Numero(m, "AlíquotaPIS") > ToleranciaValor))
        Recusar(QStringLiteral("Não pode haver valor de base de cálculo e/ou alíquota para este CST do PIS"));
}

// The RPS of the municipalities that ask for its taxation.
void Passo32(TEdicaoDocFinanceiro &e)
{
    if (!Exibido(e.edtTributacaoRPS) || !Exibido(e.lblTributacaoRPS))
        return;
    if (Vazio(Texto(e.TabelaEdicao, "SERDOC")))
        Recusar(QStringLiteral("Série da Nota Fiscal deve ser informada na guia Principal"));
    if (Vazio(Texto(e.TabelaEdicao, "TributaçãoRPS")))
        Recusar(QStringLiteral("O tipo de tributação do RPS deve ser informado na guia Despesas"));
}

void Passo33(TEdicaoDocFinanceiro &e)
{
    if (e.TipoDocumento() == 36 || !Vazio(Texto(e.TabelaEdicao, "DATAEMI")))
        return;
    MostrarPagina(e.pgcInfo, e.tbsPrincipal);
    Focar(e.edtDataemi);
    Recusar(QStringLiteral("A data de emissão deve ser preenchida."));
}

void Passo34(TEdicaoDocFinanceiro &e)
{
    if (!Vazio(Texto(e.TabelaEdicao, "LOCAL")))
        return;
    MostrarPagina(e.pgcInfo, e.tbsPrincipal);
    Focar(e.edtLocal);
    Recusar(QStringLiteral("O local deve ser preenchido."));
}

// The seller of the sales, where the installation asks for one.
void Passo35(TEdicaoDocFinanceiro &e)
{
    if (!PersonalizacaoCliente16() || e.Estado.GeracaoAutomatica
        || !(e.TipoDocumento() == 14 || (e.TipoDocumento() == 30 && e.Receber())))
        return;
    bool temVendedor = false;
    if (db::Dataset *vendedores = e.Conjunto(QStringLiteral("qryDocrecvnd")); vendedores && vendedores->isActive()) {
        PercorrerLinhas(*vendedores, [&](db::Dataset &v) { temVendedor = temVendedor || !Valor(v, "Vendedor").isNull(); });
    } else if (!e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).isNull()) {
        temVendedor = !Consulta(QStringLiteral("select 1 from DOCRECVND where NUMINT=:N and Vendedor is not null"),
                                {Valor(e.TabelaEdicao, "NUMINT")})
                           ->isEmpty();
    }
    if (temVendedor)
        return;
    MostrarPagina(e.pgcInfo, e.tbsFinanceiro);
    if (e.grdVendedores && e.grdVendedores->focusPolicy() != Qt::NoFocus)
        Focar(e.grdVendedores);
    Recusar(QStringLiteral("É preciso informar o vendedor"));
}

// The municipal service-tax return of a contracted service, by the city of the local's branch.
// The branch is told by its city's IBGE code, as the screen does: a name written in other
// letters is still the same city.
void Passo36(TEdicaoDocFinanceiro &e)
{
    if (!PersonalizacaoCliente17() || e.TipoDocumento() != 4)
        return;
    const db::Dataset &m = e.TabelaEdicao;
    const QString local = Texto(m, "LOCAL").trimmed();
    QString codigo;
    if (!local.isEmpty()) {
        const auto d = Consulta(e.qryBuscarCodigoIBGEFilial.sqlText(), {local});
        if (!d->isEmpty())
            codigo = d->field(0).asString().trimmed();
    }
    if (codigo == u"3106200") {
        if (Vazio(Texto(m, "ModeloDES30")))
            Recusar(QStringLiteral("Nas notas de serviço para Revo Ruvizozav é obrigatório o preenchimento do Modelo da DES."));
        if (Vazio(Texto(m, "MotivoNãoRetenção")))
            Recusar(QStringLiteral("Nas notas de serviço para Revo Ruvizozav é obrigatório o preenchimento do Motivo da Não Retenção "
                                   "da DES."));
        if (Vazio(Texto(m, "SituaçãoResponsabilidade")))
            Recusar(QStringLiteral("Nas notas de serviço para Revo Ruvizozav é obrigatório o preenchimento da Situação de "
                                   "Responsabilidade da DES."));
        if (Texto(m, "MotivoNãoRetenção").trimmed() == u"05"
            && (Vazio(Texto(m, "EstadoIncidênciaISSQN")) || Vazio(Texto(m, "CidadeIncidênciaISSQN"))))
            Recusar(QStringLiteral("Nas notas de serviço para Revo Ruvizozav, quando o motivo da não retenção é: '05-Tributação "
                                   "fora de BH', é obrigatório o prenchimento do estado e cidade de incidência."));
    } else if (Vazio(Texto(m, "CidadeIncidênciaISSQN"))) {
        Recusar(QStringLiteral("Para as unidades fora de Revo Ruvizozav é obrigatório preencher a Cidade de Incidência do ISS."));
    }
}

// The social-security totals of the expenses tab against the items.
void Passo37(TEdicaoDocFinanceiro &e)
{
    if (!NoLado(e, {1, 2, 4, 42, 47}))
        return;
    db::Dataset *itens = e.ItensDoDocumento();
    double valor = 0, base = 0;
    if (itens && itens->isActive())
        PercorrerLinhas(*itens, [&](db::Dataset &i) {
            const double quantidade = Numero(i, "QTDE");
            valor += Arredondar(Numero(i, "ValorSegSocial") * quantidade);
            base += Arredondar(Numero(i, "BaseSegSocial") * quantidade);
        });
    double total = 0;
    if (e.Receber()) {
        total = Numero(e.TabelaEdicao, "ValorSegSocial");
    } else if (db::Dataset *inss = e.Conjunto(QStringLiteral("qryINSS")); inss && inss->isActive()) {
        PercorrerLinhas(*inss, [&](db::Dataset &d) { total += Numero(d, "VALORLCTO"); });
    }
    if (AcimaDaTolerancia(valor - total))
        Recusar(QStringLiteral("Valor total da Seguridade Social na guia Despesas não confere com o somatório do valor da Seguridade "
                               "Social dos itens. Favor corrigir"));
    if (AcimaDaTolerancia(base - Numero(e.TabelaEdicao, "BaseSegSocial")))
        Recusar(QStringLiteral("Valor total da Base da Seguridade Social na guia Despesas não confere com o somatório do valor da "
                               "Base da Seguridade Social dos itens. Favor corrigir"));
}

// The settlement: first what the operator may change at all, then the limit of its surcharges
// and discounts.
void VerificarDireitosDoOperador(TEdicaoDocFinanceiro &e) { VerificarDireitosDaQuitacao(e); }

void Passo38(TEdicaoDocFinanceiro &e)
{
    if (Texto(e.TabelaEdicao, "SITPGTO").trimmed() == u"Q" && !AutorizarAcrescimos(e))
        Recusar(QStringLiteral("Os descontos, acréscimos e outros informados neste documento superam o limite estabelecido e não "
                               "houve autorização."));
}

// The NF-e's own data: free fields, fiscal observations and the NFC-e's recipient.
void Passo39(TEdicaoDocFinanceiro &e)
{
    if (!e.GuiaFiscalVisivel())
        return;
    int camposLivres = 0;
    if (db::Dataset *livres = e.Conjunto(QStringLiteral("qryCamposLivres")); livres && livres->isActive())
        PercorrerLinhas(*livres, [&](db::Dataset &) { ++camposLivres; });
    if (camposLivres > 10)
        Recusar(QStringLiteral("O número máximo de campos livres na NFe é 10."));

    // Every observation row, not only the current one: a row the operator left behind is saved
    // just the same.
    if (db::Dataset *obs = e.Conjunto(QStringLiteral("qryObservacaoFiscal")); obs && obs->isActive()) {
        QSet<qint64> produtos;
        bool produtosLidos = false;
        auto produtoOferecido = [&](qint64 numref) {
            if (!produtosLidos) {
                produtosLidos = true;
                db::Dataset *itens = e.ItensDoDocumento();
                if (itens && itens->isActive())
                    PercorrerLinhas(*itens, [&](db::Dataset &i) {
                        if (!Valor(i, "NUMREF").isNull())
                            produtos.insert(i.fieldByName(QStringLiteral("NUMREF")).asLargeInt());
                    });
            }
            if (e.ItensDoDocumento())
                return produtos.contains(numref);
            // Without items the combo offers the product table.
            return !Consulta(QStringLiteral("select 1 from REF where Numref=:N"), {numref})->isEmpty();
        };
        auto mostrar = [&](const QString &coluna) {
            MostrarPagina(e.pgcInfo, e.tbsFiscal);
            MostrarPagina(e.pgcFiscal, e.tbsObservacoesFiscais);
            FocarColuna(e.grdObservacaoFiscalEFD, coluna);
        };
        PercorrerLinhas(*obs, [&](db::Dataset &o) {
            const QVariant codigo = Valor(o, "Observação");
            if (codigo.isNull() || Consulta(QStringLiteral("select CODOBS from OBSERV where CODOBS=:CODOBS"), {codigo})->isEmpty()) {
                mostrar(QString::fromUtf8("Observação"));
                Recusar(QStringLiteral("É preciso informar uma observação válida."));
            }
            const qint64 produto = Valor(o, "ItemNumref").isNull() ? 0 : o.fieldByName(QStringLiteral("ItemNumref")).asLargeInt();
            if (produto >= 1 && e.TipoDocumento() != 26 && !produtoOferecido(produto)) {
                mostrar(QStringLiteral("ItemNumref"));
                Recusar(QStringLiteral("O produto %1 informado não existe.").arg(produto));
            }
        });
    }

    const QString coddoc = Texto(e.TabelaEdicao, "CODDOC").trimmed();
    if (coddoc.isEmpty() || !e.qryDocumentoPrincipal.isActive())
        return;
    QString modelo;
    {
        const db::Bookmark marca = e.qryDocumentoPrincipal.bookmark();
        if (e.qryDocumentoPrincipal.locate(QStringLiteral("CODDOC"), coddoc, {}))
            modelo = Texto(e.qryDocumentoPrincipal, "MODFISCAL").trimmed();
        e.qryDocumentoPrincipal.gotoBookmark(marca);
    }
    if (modelo != u"65")
        return;
    e.CarregarUFsDoDocumento();
    const QString contribuinte = e.ContribuinteICMSDoCliente.trimmed().toUpper();
    if (contribuinte == u"S" || contribuinte == u"C")
        Recusar(QStringLiteral("Não é possível emitir NFC-e para contrinuintes do ICMS. Favor emitir uma NF-e para este cliente."));
}

// The competence date, unless the document's instalments belong to an invoice.
void Passo40(TEdicaoDocFinanceiro &e)
{
    if (!PersonalizacaoCliente17() || !e.Financeiro())
        return;
    const db::Field *f = CampoDe(e.TabelaEdicao, QStringLiteral("DATACOMP"));
    const QDate data = f && !f->isNull() ? f->asDateTime().date() : QDate();
    if (data.isValid() && data.year() > 1899)
        return;
    if (e.FaturaCarregada >= 1 && e.SituacaoCarregada != u"T")
        return;
    Recusar(QStringLiteral("É obrigatório o preenchimento da data de competência. Favor verificar."));
}

// The history the counterpart's assembled-history setting asks for.
void Passo41(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    const bool receber = e.Receber();
    const QVariant contraparte = Valor(m, receber ? "CLIENTE" : "FORNECEDOR");
    if (contraparte.isNull())
        return;
    const auto d = Consulta(receber ? QStringLiteral("select HistoricoMontado from CLIENTE where CLIENTE=:C")
                                    : QStringLiteral("select HistoricoMontado from FORNEC where FORNECEDOR=:F"),
                            {contraparte});
    if (d->isEmpty() || Vazio(d->field(0).asString()))
        return;
    // A history of blanks is no history.
    if (!Vazio(Texto(m, "HISTORICO")))
        return;
    Recusar(receber ? QStringLiteral("O histórico é obrigatório para clientes nos quais tenha informado o tipo de histórico montado.")
                    : QStringLiteral("O histórico é obrigatório para fornecedores nos quais tenha informado o tipo de histórico "
                                     "montado."));
}

} // namespace sf
