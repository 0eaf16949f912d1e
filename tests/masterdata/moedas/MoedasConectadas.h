/*
 * Gives the currency tests a connected main window, direct access to the tables and helpers that
 * act as the operator. A test calls conectar first, because the helpers that write or read rows
 * all use ModuloDados->Geral. Those rows go in by plain SQL, past the editors and their checks,
 * while abrirPeloMenu and digitar work through the menu and the keyboard.
 */
#pragma once
// A real main window on a new server folder with the master-data module registered, and the
// currencies' rows written as another workstation would write them.
#include "support/JanelaConectada.h"

#include "masterdata/RegistroMasterdata.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class MoedasConectadas : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarMasterdata();
    }
    void conectar()
    {
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }

    QWidget *principal() const { return janela.get(); }

    // Runs a statement that returns no rows. The keys of valores are the parameter names without
    // the colon.
    static void executarGeral(const QString &sql, const QVariantMap &valores = {})
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Geral);
        q.setSql(sql);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.execSQL();
    }
    static void moeda(const QString &codigo, const QString &descricao, const QString &tipo, const QDate &fechamento = {})
    {
        // An empty tipo and an invalid fechamento are stored as null, not as an empty text or
        // date; a valid closing date is stored as midnight of that day.
        executarGeral(QStringLiteral("insert into LCBA4 (A04_CODMOE, A04_DESMOE, A04_TIPMOE, A04_DATFEC) values (:c, :d, :t, :f)"),
                      {{QStringLiteral("c"), codigo},
                       {QStringLiteral("d"), descricao},
                       {QStringLiteral("t"), tipo.isEmpty() ? QVariant() : QVariant(tipo)},
                       {QStringLiteral("f"), fechamento.isValid() ? QVariant(fechamento.startOfDay()) : QVariant()}});
    }
    static void valor(const QString &codigo, const QDate &data, double v)
    {
        executarGeral(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values (:c, :d, :v)"),
                      {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), data.startOfDay()}, {QStringLiteral("v"), v}});
    }
    static void feriado(const QDate &data, const QString &descricao, bool fixo = false)
    {
        executarGeral(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values (:d, :n, :f)"),
                      {{QStringLiteral("d"), data.startOfDay()},
                       {QStringLiteral("n"), descricao},
                       {QStringLiteral("f"), fixo ? QStringLiteral("S") : QStringLiteral("N")}});
    }
    // The stored values of a currency, "dd/MM/yyyy=value" by date.
    static QStringList valores(const QString &codigo)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Geral);
        // The order by date lets tests compare the whole list or pick a value by position.
        q.setSql(QStringLiteral("select A05_DATMOE, A05_VALDIA from LCBA5 where A05_CODMOE = :c order by A05_DATMOE"));
        q.paramByName(QStringLiteral("c")).setValue(codigo);
        q.open();
        QStringList linhas;
        // QString::number uses a point and drops trailing zeros, so 5.0 on 8 March 2024 becomes
        // "08/03/2024=5".
        for (q.first(); !q.eof(); q.next())
            linhas << q.field(0).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + u'=' +
                          QString::number(q.field(1).asFloat());
        return linhas;
    }

    template <class T>
    T *abrirPeloMenu(const QString &nome)
    {
        QAction *acao = item(nome);
        if (!acao)
            return nullptr;
        acao->trigger();
        auto *janela_ = janela->findChild<T *>();
        if (janela_) {
            // Keeps the object alive after close(), so a test can close the window, still use the
            // pointer and then delete it.
            janela_->LiberarAoFechar = false;
            // Qt gives keyboard focus only inside the active window, and digitar depends on
            // setFocus.
            QApplication::setActiveWindow(janela_);
        }
        return janela_;
    }
    static void digitar(QWidget *controle, const QString &texto)
    {
        controle->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(controle)) {
            // Selecting everything makes the typed text replace the old one. With an input mask,
            // home(false) then drops the selection and starts at the first position, so the digits
            // fill the mask from its beginning.
            edit->selectAll();
            if (!edit->inputMask().isEmpty())
                edit->home(false);
        }
        QTest::keyClicks(controle, texto);
    }
};
