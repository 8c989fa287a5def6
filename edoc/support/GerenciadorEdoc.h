#pragma once

// The one way a caller reaches an electronic-document manager for a company: the company's
// MENSAGEIRO chooses the server variant ("M") or the in-process variant, whose NF-e, CT-e and MDF-e
// components are configured before it is handed out. The forms live in folders above this one and
// register their creators; a variant without one answers with "not available" (see
// GerenciadorSubstituto.h).

#include <QString>

#include "edoc/support/EdocTipos.h"
#include "edoc/support/GerenciadorSubstituto.h"
#include "edoc/support/ParametrosEdoc.h"

// The manager for the company; carrier 0 for none, otherwise the carrier whose own certificate and
// settings files the CT-e and MDF-e components use. The application object owns the form.
IImplementsEdoc* CriaGerenciadorEdoc(int transportadora, double empresa);

// The manager forms live in folders above this one: the module's start-up block registers the
// creator of each variant built (loading the module runs no code). A variant without a creator is
// the stand-in of GerenciadorSubstituto.h.
using CriadorGerenciador = IGerenciadorEdoc* (*)();
void RegistraCriadorGerenciador(TGerenciadorSubstituto::Variante variante, CriadorGerenciador criador);
// The in-process form is made with the carrier and the company's parameters, since it configures
// the components it owns.
using CriadorGerenciadorNativo = IGerenciadorEdoc* (*)(int transportadora, const TParametrosEdocEmpresa&);
void RegistraCriadorGerenciadorNativo(CriadorGerenciadorNativo criador);

// The module's manager forms, with the call-backs their dialogs use: the newest server-variant form,
// and the in-process form while it lives (a form clears its variable when it goes).
IGerenciadorEdoc* F_eDoc();
IGerenciadorEdoc* F_eDoc_Nativo();

// The user's own temporary folder for the documents the module writes, with a closing "/": a
// folder only this user can enter (0700) under the system's temporary folder. Empty when it cannot
// be made so (it belongs to another user, is a link, or cannot be created).
QString RetornaDiretorioTemp();
// folder + key + suffix, for the files named after a document's access key. Throws
// core::ModuleError unless the key is 44 digits, so that no key can lead a path elsewhere.
QString CaminhoArquivoChave(const QString& pasta, const QString& chave, const QString& sufixo);
