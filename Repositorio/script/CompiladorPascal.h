#pragma once
#include "Repositorio/script/Evento.h"
#include "platform/db/Dataset.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

// The Pascal script host of one window, owned by it. Until the interpreter is built it loads
// the routine and keeps the window's events; running an event finds no procedure for it.
class TCompiladorPascal : public QObject {
    Q_OBJECT
public:
    explicit TCompiladorPascal(QObject *dono);
    ~TCompiladorPascal() override;

    // Reads the routine (table PrgAgr) into qryPrgAgrPorId; its "Fonte" is the source.
    void CarregarPrograma(int idPrgAgr);
    QString ObterNomeDaRotina() const;
    QString Fonte() const { return fonte_; }

    // Registers the event `nome` of `controle` under the procedure name of the naming rule
    // (MontarNomeDoEvento); raises on a signature it refuses, and then adds nothing.
    void AcrescentarEvento(const QString &nome, const QString &assinatura, QObject *controle, const QString &legenda);
    const std::vector<TEvento> &Eventos() const { return eventos_; }

    void Compilar();
    // `nome` is the procedure name (MontarNomeDoEvento for a control's event). False when the
    // routine has no procedure for the event; an event never registered raises "Evento '<nome>' não definido para a unit '<rotina>'".
    bool ExecutarEvento(const QString &nome, QVariantList *argumentos, bool silencioso);

    // The interpreter plugs in here: it runs the event's procedure and says whether there was one.
    using TExecutor = std::function<bool(TCompiladorPascal &, const QString &evento, QVariantList *argumentos)>;
    static TExecutor DefinirExecutor(TExecutor executor);

    db::Dataset qryPrgAgrPorId{QStringLiteral("qryPrgAgrPorId")};

private:
    QString fonte_;
    std::vector<TEvento> eventos_;
};
