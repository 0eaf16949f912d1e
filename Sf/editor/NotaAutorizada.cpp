/*
 * Recognises a loaded document whose fiscal note was already sent and, once the user agrees,
 * leaves only a fixed set of columns editable. AposCarregarDocumento drives this after a load:
 * VerificarNotaAutorizada checks the status, asks and adapts the window, then
 * RestringirEdicaoDeNotaAutorizada makes the other fields read-only. Fiscal models with registered
 * statuses are judged by their own list, the others by NotaAutorizada. The question and the
 * registered lists are static, so all editors share them.
 */
#include "Sf/editor/NotaAutorizada.h"

#include "Repositorio/core/Mensagens.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/gravacao/ExclusaoDoDocumento.h"

#include <QHash>

#include <QPushButton>

namespace sf {

namespace {

bool notaPerguntaPadrao(QWidget *)
{
    const QString texto = QStringLiteral(
        "Este registro refere-se à uma Nota Fiscal Eletrônica de emissão própria que já foi autorizada, cancelada ou denegada. "
        "Apenas algumas alterações serão permitidas para evitar desconformidade com as informações previamente enviadas para o estado ou para a prefeitura. "
        "Após a alteração a tela será fechada e precisará ser reaberta caso seja necessária a edição de outro documento. "
        "Deseja continuar?");
    return MensagemPergunta(texto, 4) == 6;
}

// A static inside the function is built at first use, so the question can be replaced from other
// start-up code without depending on initialisation order.
PerguntaDaNotaAutorizada &notaPergunta()
{
    static PerguntaDaNotaAutorizada p = notaPerguntaPadrao;
    return p;
}

}

void DefinirPerguntaDaNotaAutorizada(PerguntaDaNotaAutorizada pergunta)
{
    // An empty function restores the default, so the stored question can always be called.
    notaPergunta() = pergunta ? std::move(pergunta) : PerguntaDaNotaAutorizada(notaPerguntaPadrao);
}

// The names must be in upper case, because the restriction compares them with the upper-cased
// field names; a lower-case entry would leave its column locked. Both sets are built once and
// returned by reference.
const CamposEditaveisDaNota &CamposEditaveisDaNotaAutorizada(bool receber)
{
    static const QStringList comuns{
        QStringLiteral("OPERACAO"), QStringLiteral("HISTORICO"), QStringLiteral("DATAVENC"), QStringLiteral("VALOR"),
        QStringLiteral("VALORPAGO"), QStringLiteral("SITPGTO"), QStringLiteral("DATAPGTO"), QStringLiteral("DATACOMP"),
        QStringLiteral("CODCONTA"), QStringLiteral("DESCONTO"), QStringLiteral("ACRESCIMO"), QStringLiteral("OUTROS"),
        QStringLiteral("CONTAEVDES"), QStringLiteral("CONTAEVACR"), QStringLiteral("CONTAEVOUT"), QStringLiteral("NUMLANBCO"),
        QStringLiteral("OBRA"), QStringLiteral("OBSERVACAO")};
    static const CamposEditaveisDaNota receber_{
        comuns + QStringList{QStringLiteral("DATENTTRF"), QStringLiteral("CODFISTRF"), QStringLiteral("MODELODES30"),
                             QString::fromUtf8("CIDADEINCIDÊNCIAISSQN"), QString::fromUtf8("ESTADOINCIDÊNCIAISSQN"),
                             // the municipal business type under the name the schema gives it
                             QString::fromUtf8("TIPONEGÓCIODES30"), QStringLiteral("EXIGIBILIDADEISSQNDES30"),
                             QStringLiteral("RESPONSAVELQUITACAO"), QStringLiteral("AUTORIZADORACRESCIMOS"),
                             QStringLiteral("REGIMEESPECIALTRIBUTACAODES30"), QStringLiteral("VENDADESERVICO"),
                             QStringLiteral("CONTRATO"), QStringLiteral("CONTRATANTE"), QStringLiteral("NOMEOBRA"),
                             QStringLiteral("FRETEUNITARIO"), QStringLiteral("FRETETOTAL"), QStringLiteral("TICKETBALANCA")},
        {QStringLiteral("PEDIDO"), QStringLiteral("PEDVENDAIT"), QStringLiteral("BEM"), QStringLiteral("ID_TEMP")}};
    static const CamposEditaveisDaNota pagar_{comuns + QStringList{QStringLiteral("TICKETBALANCA")},
                                              {QStringLiteral("PEDIDO"), QStringLiteral("ID_TEMP")}};
    return receber ? receber_ : pagar_;
}

// True means the document is a sent note and, when asking, that the user agreed to edit it. With
// perguntar false a sent note is only reported: no question appears and the window stays
// unchanged. Closed, inserting or non-interactive editors give false at once.
bool VerificarNotaAutorizada(TEdicaoDocFinanceiro &e, bool perguntar)
{
    if (!e.Interativo || !e.TabelaEdicao.isActive() || e.TabelaEdicao.state() == db::DatasetState::Insert)
        return false;
    const QString modelo = ModeloFiscalDoDocumento(e), status = StatusDaNFe(e);
    // A model with its own registered statuses is judged by those alone; NotaAutorizada is not
    // consulted for it.
    if (!(BalcaoComEstadosProprios(modelo) ? EstadoEnviadoDoBalcao(modelo, status) : NotaAutorizada(status))) {
        e.setProperty("_NotaAutorizadaEmEdicao", false);
        return false;
    }
    if (!perguntar)
        return true;
    if (!notaPergunta()(&e)) {
        // On refusal the base class's version is called explicitly, bypassing any override in the
        // editor. The false result keeps the caller from restricting the fields.
        e.TEdicaoBase::AbrirNovoregistro();
        return false;
    }
    e.setProperty("_NotaAutorizadaEmEdicao", true);
    e.edtNumint->setEnabled(false);
    e.btnIncluir->setVisible(false);
    e.btnLocalizar->setVisible(false);
    e.btnAplicar->setText(QStringLiteral("OK"));
    // The button's existing connections to the editor must go first, or one click would run the
    // former action as well as btnOKClick.
    QObject::disconnect(e.btnAplicar, nullptr, &e, nullptr);
    QObject::connect(e.btnAplicar, &QPushButton::clicked, &e, [p = &e] { p->btnOKClick(); });
    return true;
}

// Works by exclusion: every field outside the list becomes read-only, so a column added to the
// query later is locked until it is listed. Flags are only set here, never lifted, and the items
// are covered only if their data set is already open.
void RestringirEdicaoDeNotaAutorizada(TEdicaoDocFinanceiro &e)
{
    const CamposEditaveisDaNota &campos = CamposEditaveisDaNotaAutorizada(e.Receber());
    const auto restringir = [](db::Dataset &d, const QStringList &editaveis) {
        for (int i = 0; i < d.fieldCount(); ++i)
            if (!editaveis.contains(d.field(i).fieldName().toUpper()))
                d.field(i).setReadOnly(true);
    };
    restringir(e.TabelaEdicao, campos.Mestre);
    if (db::Dataset *itens = e.ItensDoDocumento(); itens && itens->isActive())
        restringir(*itens, campos.Itens);
}

void AposCarregarDocumento(TEdicaoDocFinanceiro &e)
{
    // the locked mode holds the figures of the authorised note: the grid exit leaves them alone
    e.NotaPropriaAutorizada = VerificarNotaAutorizada(e, true);
    if (e.NotaPropriaAutorizada)
        RestringirEdicaoDeNotaAutorizada(e);
}

// The statuses each desk registered, by fiscal model.
static QHash<QString, QStringList> &estadosPorModelo()
{
    static QHash<QString, QStringList> e;
    return e;
}

// A new list replaces the earlier one for that model, and an empty list removes it, which returns
// the model to the general rule. The model is trimmed here and in each lookup, so surrounding
// blanks do not matter.
void DefinirEstadosEnviadosDoBalcao(const QString &modeloFiscal, const QStringList &estados)
{
    if (estados.isEmpty())
        estadosPorModelo().remove(modeloFiscal.trimmed());
    else
        estadosPorModelo().insert(modeloFiscal.trimmed(), estados);
}

bool BalcaoComEstadosProprios(const QString &modeloFiscal) { return estadosPorModelo().contains(modeloFiscal.trimmed()); }

// The status is trimmed but the registered ones are not, so they must be registered without
// blanks. A model with no registration falls back to statuses 4 to 7.
bool EstadoEnviadoDoBalcao(const QString &modeloFiscal, const QString &status)
{
    const QString s = status.trimmed();
    const auto it = estadosPorModelo().constFind(modeloFiscal.trimmed());
    if (it != estadosPorModelo().constEnd())
        return it->contains(s);
    return s == u"4" || s == u"5" || s == u"6" || s == u"7";
}

// Empty when the document is closed, has no CODDOC, or the lookup finds nothing; PrimeiroValor
// also turns a failed query into an empty result.
QString ModeloFiscalDoDocumento(const TEdicaoDocFinanceiro &e)
{
    using namespace leitura;
    const db::Dataset &m = e.TabelaEdicao;
    if (!m.isActive() || Nulo(m, "CODDOC"))
        return {};
    return PrimeiroValor(QStringLiteral("select MODFISCAL from DOCUMENT where CODDOC = :c"), {Valor(m, "CODDOC")}).toString().trimmed();
}

} // namespace sf
