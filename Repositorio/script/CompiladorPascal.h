#pragma once
#include "Repositorio/script/DonoDeDataSets.h"
#include "Repositorio/script/Evento.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldType.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace pascal {
class Interpreter;
class Value;
struct Limits;
using ValueList = std::vector<Value>;
}
namespace db {
class Field;
}
class TCustomizacao;

// The Pascal script host of one window, owned by it: the routine's source on our interpreter,
// the window's events, and the names through which the routine reaches the window (its
// variables, the window itself, its controls and datasets).
class TCompiladorPascal : public QObject {
    Q_OBJECT
public:
    explicit TCompiladorPascal(QObject *dono);
    ~TCompiladorPascal() override;

    // Reads the routine (table PrgAgr) into qryPrgAgrPorId and makes its "Fonte" the source,
    // whatever its Status; a routine without a row leaves the source empty. Does not compile.
    void CarregarPrograma(int idPrgAgr);
    int ObterIdPrgAgr() const;
    QString ObterNomeDaRotina() const;
    void DefinirFonte(const QString &fonte);
    QString ObterFonte() const;
    QString Fonte() const { return ObterFonte(); }
    bool FonteVazia() const;
    bool FonteEhUnit() const;
    // Stores `fonte` as the loaded routine's "Fonte", with the operator's login as the one who
    // saved it, on the operator's own connection (so only administrators may), and makes the
    // stored text the source again.
    void GravarFonte(const QString &fonte);

    // Compiles the source (a blank one never); errors of the source reach the caller as EErro
    // with unit, line and column.
    void Compilar();
    // The value of `texto` (an expression or a block) with the routine's names; the routine's
    // own source and compiled program stay as they are, also when the text fails.
    QVariant AvaliarExpressao(const QString &texto);
    // Runs the loaded routine's main block to its end (compiling first), with the limits of
    // the installation; a blank source runs nothing. Errors of the routine reach the caller
    // as EErro with unit, line and column; an Abort as EAbort.
    void ExecutarProgramaPrincipal();
    bool ExisteFuncao(const QString &nome);

    // Registers the event `nome` of `controle` under the procedure name of the naming rule
    // (MontarNomeDoEvento); raises on a signature it refuses, and then adds nothing.
    void AcrescentarEvento(const QString &nome, const QString &assinatura, QObject *controle, const QString &legenda);
    const std::vector<TEvento> &Eventos() const { return eventos_; }
    const TEvento *ObterEventoPeloNome(const QString &nome) const;
    const TEvento *ObterEventoPelaLegenda(const QString &legenda) const;

    // `nome` is the procedure name (MontarNomeDoEvento for a control's event). An event never
    // registered raises "Evento '<nome>' não definido para a unit '<rotina>'"; false when the
    // routine has no procedure for it. `argumentos` holds one value per parameter (objects as
    // the pointer the parameter's type names); "var" parameters come back in it.
    // `mostrarErros`: errors are shown instead of raised, an Abort is swallowed, and the
    // answer is true.
    bool ExecutarEvento(const QString &nome, QVariantList *argumentos, bool mostrarErros);

    // Replaces the interpreter for every host (tests of windows record their events with it).
    using TExecutor = std::function<bool(TCompiladorPascal &, const QString &evento, QVariantList *argumentos)>;
    static TExecutor DefinirExecutor(TExecutor executor);

    // Script variables: names compared ignoring case, the first definition of a name wins.
    void DefinirVariavel(const QString &nome, const QVariant &valor, db::FieldType tipo = db::FieldType::Unknown);
    // A variable bound to a field: reads and writes go to the field.
    void DefinirVariavelDoCampo(const QString &nome, db::Field &campo, bool somenteLeitura = false);
    // One variable per field, named prefix + field name without blanks or accents, holding a copy.
    void DefinirVariaveisDoDataSet(const db::Dataset &dataSet, const QString &prefixo);
    void ListarVariaveis(QStringList &lista) const;
    // The names offered for completion: the variables, then the visible controls and datasets.
    void ListarNomesDisponiveis(QStringList &lista) const;
    // Keeps the window's internal parts out of the routines' reach.
    static bool NomeDisponivelParaScript(const QString &nome);

    // Datasets of the window that routines reach by name (they are no QObjects).
    void AcrescentarDataSet(db::Dataset &dataSet);

    // The limits of one run: installation file, section [Scripts] (MaximoDePassos,
    // MaximoDeSegundos, MaximoDeChamadasAninhadas, MaximoDeCaracteres, VerificarACadaPassos).
    static pascal::Limits LimitesDaInstalacao();
    static void DefinirLimites(const pascal::Limits &limites); // for tests; replaces the file's
    static void RecarregarLimites();

    // The global units: every active Pascal routine of PrgAgr not bound to a table, in the
    // order of idPrgAgr, each on a host of its own owned by this one. `recarregar` reads them again.
    void CarregarUnitsGlobais(bool recarregar);
    // The first global unit that has the function answers it; the last step of name resolution.
    bool ExecutarFuncaoGlobal(const QString &nome, pascal::ValueList &argumentos, pascal::Value &valor);
    // The program's constants and functions for routines (names ignoring case), then the
    // global units. Errors while computing come as "Erro na função '<nome>(<assinatura>)': …".
    bool ExecutarFuncao(const QString &nome, pascal::ValueList &argumentos, pascal::Value &valor);
    // Raises "Função/Método '<nome>(<assinatura>)' tem <n> parâmetro(s) obrigatórios" when the
    // call has fewer arguments than the signature's entries without "[opc]" and other than "...".
    static void VerificarParametrosObrigatorios(const QString &nome, const QString &assinatura,
                                                const pascal::ValueList &argumentos);

    // CriarForm of the routines: the user form of that name (forms register it at start-up).
    using TCriadorDeForm = std::function<QObject *(QObject *dono, const QString &nome, const QVariantList &parametros,
                                                   int quantidade)>;
    static TCriadorDeForm DefinirCriadorDeForm(TCriadorDeForm criador);

    // CriarEntidade of the routines: the entity of that table, started and refreshed, owned by
    // `dono` (the customisation registers it at start-up). The object is a TEntidadeDoScript.
    using TCriadorDeEntidade = std::function<QObject *(const QString &tabela, QObject *dono)>;
    static TCriadorDeEntidade DefinirCriadorDeEntidade(TCriadorDeEntidade criador);

    // Asked for a name after the variables and before the window's names (a filter of a
    // column's rows reads the columns of the row under test); false leaves the name alone.
    using TResolvedorDeNomes = std::function<bool(const QString &nome, QVariant &valor)>;
    void DefinirResolvedorDeNomes(TResolvedorDeNomes resolvedor) { resolvedor_ = std::move(resolvedor); }

    // Whether the loaded routine's source was last saved by a server administrator (never for a
    // text evaluated on its own): only such a routine reaches the administrator's connection.
    bool FonteGravadaPorAdministrador() const;

    // The customisation engine of the window the routine serves, looking through the hosts
    // of global units to it; none when the window has none.
    TCustomizacao *ObterLibCamposAgregados() const;


    db::Dataset qryPrgAgrPorId{QStringLiteral("qryPrgAgrPorId")};

private:
    struct TCpObj {
        QString nome;
        db::Field *campo = nullptr;
        QVariant valor;
        int tipo = 0; // the Variant type code of the declared type
        bool somenteLeitura = false;
    };
    void PrepararInterpretador(pascal::Interpreter &in);
    const TCpObj *ObterVariavel(const QString &nome) const;
    QString ObterNomeBaseDoDono() const;
    QObject *ObterDonoDaRotina() const;
    db::Dataset &CriarDataSet(const pascal::ValueList &argumentos, bool administrador);

    std::unique_ptr<pascal::Interpreter> interpretador_;
    std::vector<TEvento> eventos_;
    std::vector<TCpObj> variaveis_;
    std::vector<db::Dataset *> dataSets_;
    std::vector<TCompiladorPascal *> unitsGlobais_;
    std::vector<std::unique_ptr<db::Dataset>> dataSetsCriados_;
    TResolvedorDeNomes resolvedor_;
    // The login that saved the source now loaded; empty for a text that was not read from PrgAgr.
    QString usuarioDaFonte_;
    bool avaliandoTexto_ = false; // AvaliarExpressao runs a text no one saved
    bool unitsGlobaisCarregadas_ = false;
    // Alive while the host is: the adapters of the window's datasets and fields hold it weakly.
    std::shared_ptr<int> vida_ = std::make_shared<int>(0);
};
