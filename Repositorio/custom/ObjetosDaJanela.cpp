/*
 * Ties the engine's aggregated objects to the window's datasets and to the panels where their
 * fields are edited. Each field of a dataset becomes a "TField" object named after the dataset and
 * the field. Placement then finds an object by such a name and writes a panel and an order into
 * its parameters, and building a panel's list reads them back into items sorted by that order.
 * Objects must therefore exist before they are placed, since placing a name that is not found
 * changes nothing.
 */
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/janela/DataSetsDaJanela.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

int InteiroOu(const QString &texto, int padrao)
{
    // Empty text, text that is not a whole number and a number too large for int all give the
    // default: " 15 " gives 15, while "1,5" gives padrao.
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

QString DescricaoDoObjeto(const TObjetoAgregado &objeto)
{
    return QStringLiteral("\r\n\r\nObjeto: ") + objeto.Nome() + QStringLiteral(" do tipo '") + objeto.ObterTipo() + u'\'';
}

bool TipoEditavelNoPainel(const QString &tipo)
{
    // Compared with exact case. An object of another type is left out of the panel's list even
    // when its "Painel" matches.
    return tipo == u"TField" || tipo == u"TFieldClone" || tipo == u"TEditConsulta" || tipo == u"TEdicaoComConsulta";
}

}

TObjetosAgregados *TLibCamposAgregados::CriarListaDeObjetosAgregados(TLibCamposAgregados *motor)
{
    return new TObjetosAgregados(motor, motor);
}

db::Dataset *TLibCamposAgregados::ObterDataSetDaJanela(const QString &nome) const
{
    return ObterDataSetDaJanelaPorNome(janela_.data(), nome);
}

void TLibCamposAgregados::CriarObjetosDosCamposDoDataSet(db::Dataset &dados)
{
    for (int i = 0; i < dados.fieldCount(); ++i) {
        db::Field &campo = dados.field(i);
        TArgumentosDoObjeto argumentos;
        // The field goes in as the first argument, the one from which TFieldObj::Iniciar takes the
        // definition, the dataset name and the field name.
        argumentos[0] = QVariant::fromValue(&campo);
        CriarObjetoAgregado(QStringLiteral("TField"),
                            dados.name() + u'.' + CriarIdentificadorValido(nullptr, campo.fieldName()), argumentos);
    }
}

void TLibCamposAgregados::AtribuirCampoEditado(const QString &tabela, const QString &campo, int ordem,
                                               const QString &parametros, const QString &painel)
{
    // The objects are searched only when the list reports that it did not take the field.
    if (!AtribuirCampoEditadoNaLista(tabela, campo, ordem, parametros, painel))
        AtribuirCampoEditadoNosObjetos(tabela, campo, ordem, parametros, painel);
}

void TLibCamposAgregados::AtribuirCampoEditadoNosObjetos(const QString &tabela, const QString &campo, int ordem,
                                                         const QString &parametros, const QString &painel)
{
    const QString nome = tabela + u'.' + campo;
    TObjetoAgregado *objeto = nullptr;
    for (int i = 0; i < ObjetosAgregados->Quantidade() && !objeto; ++i) {
        TObjetoAgregado *o = ObjetosAgregados->Objeto(i);
        // Exact case and the type are both required here, unlike ObterObjetoAgregado, which
        // ignores case and accepts any type.
        if (o->Nome() == nome && o->ObterTipo() == u"TField")
            objeto = o;
    }
    if (!objeto)
        return;
    TListaDeParametros &destino = objeto->Parametros();
    // An order below 1 takes the field off its panel: both placement values are emptied, the other
    // parameters stay and the ones passed in are not applied.
    if (ordem < 1) {
        destino.AssinalarValor(QStringLiteral("Painel"), {});
        destino.AssinalarValor(QStringLiteral("Ordem"), {});
        return;
    }
    const TListaDeParametros pares(LerCommaText(parametros));
    for (int i = 0; i < pares.Quantidade(); ++i)
        if (!pares.Nome(i).isEmpty())
            destino.AssinalarValor(pares.Nome(i), pares.ValorDaLinha(i));
    // Written after the pairs so that the arguments win: with "Tamanho=20,Ordem=9" and ordem 3,
    // the object ends with Tamanho 20 and Ordem 3.
    destino.AssinalarValor(QStringLiteral("Painel"), painel);
    destino.AssinalarValor(QStringLiteral("Ordem"), QString::number(ordem));
}

bool TLibCamposAgregados::AtribuirLinhaDeCampoEditadoAoObjeto(const QString &painel, int ordem, const QString &parametros)
{
    const TListaDeParametros linha(LerCommaText(parametros));
    // "Tabela=CLIENTES,Campo=NOME" looks for "CLIENTES.NOME". The line serves only to find the
    // object; its other pairs are not copied to it.
    TObjetoAgregado *objeto = ObjetosAgregados->ObterObjetoAgregado(linha.Valor(QStringLiteral("Tabela")) + u'.' +
                                                                    linha.Valor(QStringLiteral("Campo")));
    if (!objeto)
        return false;
    objeto->Parametros().AssinalarValor(QStringLiteral("Painel"), painel);
    objeto->Parametros().AssinalarValor(QStringLiteral("Ordem"), QString::number(ordem));
    return true;
}

TListaDeCamposEditaveis TLibCamposAgregados::MontarListaDeCamposParaEditarNoPainel(const QString &painel, bool dosObjetos)
{
    TListaDeCamposEditaveis lista;
    // The engine's own list answers this case, and the sort at the end of this method is not
    // applied to it.
    if (!dosObjetos) {
        AcrescentarCamposEditaveisDoPainel(lista, painel);
        return lista;
    }
    for (int i = 0; i < ObjetosAgregados->Quantidade(); ++i) {
        TObjetoAgregado &objeto = *ObjetosAgregados->Objeto(i);
        const QString tipo = objeto.ObterTipo();
        if (objeto.ObterParametro(QStringLiteral("Painel")) != painel || !TipoEditavelNoPainel(tipo))
            continue;
        auto item = std::make_unique<TCampoEditavel>();
        item->painel = painel;
        // An object without a readable order gets 0 and so comes before those placed from 1 on.
        item->ordem = InteiroOu(objeto.ObterParametro(QStringLiteral("Ordem")), 0);
        item->parametros = std::make_unique<TListaDeParametros>();
        // The item works on a list of its own, so the "Tipo" and "DataSet" set below do not change
        // the object's parameters.
        CopiarMatrizDeParametros(objeto.Parametros(), *item->parametros);
        item->tabela = objeto.ObterParametro(QStringLiteral("Tabela"));
        item->tamanho = InteiroOu(objeto.ObterParametro(QStringLiteral("Tamanho")), 10);
        item->lookupQuery = objeto.ObterParametro(QStringLiteral("LookupQuery"));
        item->lookupQueryAuxiliar = objeto.ObterParametro(QStringLiteral("LookupQueryAuxiliar"));
        item->valoresAssumidos = objeto.ObterParametro(QStringLiteral("ValoresAssumidos"));
        item->descricao = objeto.ObterParametro(QStringLiteral("Descricao"));
        if (tipo == u"TField") {
            // A field received at start-up is used directly and its dataset names the table.
            // Otherwise the dataset is searched by "Tabela" and then by "DataSet", and "FieldName"
            // picks the field in it.
            if (auto *campo = qobject_cast<TFieldObj *>(&objeto); campo && campo->Campo()) {
                item->campo = campo->Campo();
                item->tabela = item->campo->dataset().name();
            } else {
                db::Dataset *dados = ObterDataSetDaJanela(objeto.ObterParametro(QStringLiteral("Tabela")));
                if (!dados)
                    dados = ObterDataSetDaJanela(objeto.ObterParametro(QStringLiteral("DataSet")));
                if (dados) {
                    item->campo = dados->findField(objeto.ObterParametro(QStringLiteral("FieldName")));
                    item->tabela = dados->name();
                }
            }
            // Reached with null both when no dataset was found and when the dataset lacks the
            // field, so the two cases raise the same message.
            if (!item->campo)
                LevantarErro(QStringLiteral("Tabela(ou DataSet) não encontrado") + DescricaoDoObjeto(objeto) +
                             QStringLiteral("\r\nTabela: ") + objeto.ObterParametro(QStringLiteral("Tabela")) +
                             QStringLiteral("\r\nDataSet: ") + objeto.ObterParametro(QStringLiteral("DataSet")));
            // A type without a letter of ours (wide texts, among others) keeps the definition's.
            const QString letra = ObterLetraDoTipoDeCampo(item->campo->dataType());
            if (!letra.isEmpty())
                item->parametros->AssinalarValor(QStringLiteral("Tipo"), letra);
        } else if (tipo == u"TEditConsulta") {
            const QString nome = objeto.ObterParametro(QStringLiteral("DataSet"));
            db::Dataset *consulta = ObterDataSetDaJanela(nome);
            if (!consulta)
                LevantarErro(QStringLiteral("DataSet para consulta não encontrado") + DescricaoDoObjeto(objeto) +
                             QStringLiteral("\r\nDataSet: ") + nome);
            // The item carries the dataset itself besides its name, so whoever builds the control
            // need not search the window again.
            item->parametros->AssinalarObjeto(QStringLiteral("DataSet"), consulta);
        }
        // A TFieldClone or TEdicaoComConsulta gets here with a null campo and its copied
        // parameters; no dataset is looked up for it.
        lista.Acrescentar(std::move(item));
    }
    lista.OrdenarPorOrdem();
    return lista;
}
