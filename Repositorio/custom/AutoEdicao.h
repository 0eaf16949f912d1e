#pragma once
#include "Repositorio/forms/janela/FormBase.h"
#include "platform/db/DataSource.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class TDBChave;
class TObjTabela;
namespace db {
class Field;
}

// The edit window of any customised entity: its routine names the entity, the engine builds
// the entity's fields, its item tables and the stored screen in sbPainelBase, and the routine
// follows the record through seven events. The master and its items are saved together.
class TAutoEdicao : public TFormBase {
    Q_OBJECT
public:
    explicit TAutoEdicao(QWidget *dono = nullptr);
    ~TAutoEdicao() override;

    // Raises what the routine, the engine or the entity raise before the window has started;
    // CriarAutoEdicao frees the window then.
    void Iniciar(int idPrgAgr, const QVariantList &parametros, int quantidade, const QString &nomeSolicitante);
    // The part of the start after the entity is open: compiling and "AoCriar".
    void IniciarRotina();

    void ExecutarEvento(const QString &evento, QVariantList *argumentos);
    // Fires an event with arguments taken from the screen (the code editor's run command).
    void DispararEvento(const QString &evento);
    // Saves a modified record, asking first when `perguntar`; false means stay on the record.
    bool ConfirmarGravacao(bool perguntar);
    void AtualizarBotoes();
    void ReiniciarPosicaoDosControles();

    QString Entidade;
    QString ModoDeInicializacao = QStringLiteral("Plena");
    QString CampoChave;
    bool Iniciado = false;
    bool Ocupado = true;
    TObjTabela *ObjTabela = nullptr;

    QWidget *pnlBotoes = nullptr;
    QLabel *lbId = nullptr;
    TDBChave *edId = nullptr;
    QPushButton *btNovo = nullptr;
    QPushButton *btAplicar = nullptr;
    QPushButton *btLocalizar = nullptr;
    QPushButton *btExcluir = nullptr;
    db::DataSource dtsTabela;
    // One per item dataset of the entity, for the routine's "AposAlterarCampo".
    std::vector<std::unique_ptr<db::DataSource>> FontesDosItens;

public slots:
    void btAplicarClick();
    void btNovoClick();
    void btLocalizarClick();
    void btExcluirClick();
    void edIdExit();

protected:
    void FormShow() override;
    bool PodeFechar() override { return ConfirmarGravacao(true); }

private:
    void DoOnDataChange(db::DataSource &fonte, db::Field *campo);
    void MostrarRegistro();
    QVariantList argumentosDoAbandono_;
};

// Creates the window owned by `dono` and starts it on the routine. A failure before the window
// started frees it and goes on; one of compiling or of "AoCriar" is shown and the window is
// returned all the same.
TAutoEdicao *CriarAutoEdicaoDaRotina(QObject *dono, int idPrgAgr, const QVariantList &parametros, int quantidade,
                                     const QString &nomeSolicitante);

// Offers the window to the routines whose class is "TAutoEdicao".
void RegistrarAutoEdicao();
