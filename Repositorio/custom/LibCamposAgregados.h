#pragma once
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "platform/db/Dataset.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

// The customisation engine of one window, owned by it. It reads the window's routine (when
// one was asked for) and changes nothing else yet.
class TLibCamposAgregados : public TCustomizacao {
    Q_OBJECT
public:
    explicit TLibCamposAgregados(QObject *dono);
    ~TLibCamposAgregados() override;

    void Iniciar(QWidget *janela, int *idPrograma = nullptr) override;
    void AoMostrarForm() override;
    void MontarModificacoesDoForm() override;
    void RestaurarDimensoes() override;
    bool EmModoDeDepuracao() const override;
    void DefinirTitulo(const QString &titulo) override;
    void AlterarTitulo(const QString &titulo) override;
    void AtualizarTitulo() override;
    db::Dataset &RotinaDaJanela() override { return qryPrgAgrPorId; }
    // Empty (null) while user-defined fields are not there.
    QStringList *MontarDefinicaoDoCampo(const QString &tabela, const QString &campo, QStringList *lista = nullptr) override;
    QObject *CriarObjetoAgregado(const QString &tipo, const QString &nome, const QStringList &parametros) override;
    QString ObterTipoSQLDoCampo(const QString &tabela, const QString &campo) override;

    static QString MontarDeclaracaoDosParametros(const QString &definicao);
    static bool LerMatrizComParametros(const QString &matriz, const QString &nome, QVariant &valor);

    QWidget *Janela() const { return janela_; }
    db::Dataset qryPrgAgrPorId{QStringLiteral("qryPrgAgrPorId")};

private:
    QPointer<QWidget> janela_;
    QString titulo_;
    QString sufixo_;
    bool comTitulo_ = false;
};

// Every window gets this engine from now on.
void RegistrarCustomizacao();
