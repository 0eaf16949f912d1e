// The agreement editor on a real company database: an empty number comes from the agreements'
// numbering, a typed one is kept.
#include "sales/EdicaoConvenio.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace convenio_teste {

// Saves five agreements one after another through the same editor window and reads each result
// back with a separate query, so the checks see the stored rows and not the editor's fields. The
// saves depend on their order, because each expected number is counted from the first one given.
// Two ways of starting a record alternate: the include button leaves the number to the numbering,
// while a number typed into the key and looked up is kept.
class ConvenioNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Registered ahead of the base set-up, so the numbering procedures are in place whatever
        // that does with the database.
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
    }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        // With no row the result is an invalid QVariant, which toInt turns into 0; a record that
        // was not stored therefore fails the number checks.
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static QString Gravar(TEdicaoConvenio &e)
    {
        QString mensagem;
        // The tests judge the save by this text alone: empty means it was stored, otherwise it
        // holds the reason shown on failure.
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    ui::RecordingPresenter presenter;
};

TEST_F(ConvenioNoBanco, NumeradoPelaNumeracaoOuComoDigitado)
{
    TEdicaoConvenio e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Convênio: Edição"));
    EXPECT_TRUE(e.btnOK->isHidden());
    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Sindicato"));
    e.TabelaEdicao.fieldByName(QStringLiteral("Desconto")).setValue(7.5);
    const QString m = Gravar(e);
    EXPECT_TRUE(m.isEmpty()) << m.toStdString();
    const int primeiro = Valor(QStringLiteral("select [Número] from [Convênio] where Nome = 'Sindicato'")).toInt();
    // The first number is not assumed to be 1; the later ones are compared relative to it.
    EXPECT_GT(primeiro, 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Desconto from [Convênio] where Nome = 'Sindicato'")).toDouble(), 7.5);

    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Clube"));
    EXPECT_TRUE(Gravar(e).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select [Número] from [Convênio] where Nome = 'Clube'")).toInt(), primeiro + 1)
        << "the next number of the numbering";

    // a number typed ahead of the numbering is skipped by it
    e.edtNumero->setText(QString::number(primeiro + 2));
    // The include button is not pressed here: looking up a number nobody has is what opens the new
    // record, so the name can be set right after.
    e.edtNumero->BuscarRegistro();
    e.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Cooperativa"));
    EXPECT_TRUE(Gravar(e).isEmpty());
    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Grêmio"));
    const QString mg = Gravar(e);
    EXPECT_TRUE(mg.isEmpty()) << mg.toStdString();
    // If the first number is 1, Clube gets 2, Cooperativa is typed as 3 and Grêmio must get 4; a
    // numbering unaware of the typed one would give 3 again.
    EXPECT_EQ(Valor(QStringLiteral("select [Número] from [Convênio] where Nome = 'Grêmio'")).toInt(), primeiro + 3)
        << "not the number typed before";
    // Four names and four rows: no save replaced an earlier agreement.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from [Convênio]")).toInt(), 4);

    // typed into the key: no such agreement, a new one with that number
    e.edtNumero->setText(QStringLiteral("500"));
    e.edtNumero->BuscarRegistro();
    e.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Associação"));
    EXPECT_TRUE(Gravar(e).isEmpty());
    // Searched by number, so this fails if the record was stored under any number but the typed
    // one.
    EXPECT_EQ(Valor(QStringLiteral("select Nome from [Convênio] where [Número] = 500")).toString(), QStringLiteral("Associação"));
}

}
