// The bonus chapter played to its end in the whole program, headless, on
// the demo data, by a play script as a player would: a profile that has
// just completed the main game opens on the chooser and the win notice;
// the bonus button starts the Sunken Pier (the map, unlocked, knows it), the
// wrecked locker opens close up, the lantern is taken, the chapter goes on
// into Greta's Workshop, whose light switch in the hall ends it, and the
// main menu comes back with the progress cleared and the completion kept. The options and the credits are visited on the way out.
#include "FlowRunSupport.h"

#include "Game.h"
#include "Interface/PlayMenu.h"
#include "Interface/Windows.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Regions/BaseRegion.h"
#include "Replay/ReplayPlayer.h"
#include "Replay/ReplayRun.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"

namespace {

// From the start screen to the menu, where the chooser and the win notice
// open by themselves (the profile was saved between the game's completion
// and the menu, as when the player quits during the final clip); the notice
// is closed, the chooser stays.
const char* const kToChooser = R"(
frame 0.05
wait state 16
click 512 384                     # the start screen
wait state 0
wait window WinMenu
click 512 438                     # the notice's OK
wait window PlayMenu
)";

// The bonus, then the options and the credits.
const char* const kBonus = R"(
click 512 426                     # the chooser's bonus button
wait back Back_12.xml
wait mode 1                       # the pier is in play
click 332 554                     # the wrecked locker
wait 1.5
click 472 400                     # the lantern
wait back Back_45.xml timeout 60  # on into Greta's Workshop: the hall
wait mode 1
wait 1
click 280 322                     # the hall's first cabinet: the six-chip row
wait 1.5                          # the close-up has grown to its full size
click 512 484                     # chip 1, on slot 6: the two end chips trade places
wait 1
click 512 364                     # chip 2: its neighbours trade places
wait 1
click 512 244                     # chip 5
wait 1
click 512 304                     # chip 1
wait 1
click 512 424                     # chip 3
wait 1
click 512 484                     # chip 5
wait 1
click 512 244                     # chip 2
wait 1
click 512 364                     # chip 4: every chip on its own slot, the cabinet closes
wait 3                            # it closes as finished
click 702 324                     # the ladder: up to the loft
wait back Back_25.xml
wait 1
click 72 234                      # the loft's first door: the sliding stones
wait back Back_49_MG10.xml
wait mode 1
wait 1
click 789 326                     # stone 1 into the centre
wait 0.7
click 653 571                     # stone 3
wait 0.7
click 373 571                     # stone 5
wait 0.7
click 230 326                     # stone 6
wait 0.7
click 512 327                     # stone 1
wait 0.7
click 373 82                      # stone 4
wait 0.7
click 651 82                      # stone 2
wait 0.7
click 789 326                     # stone 3
wait 0.7
click 512 327                     # stone 4: each stone on its own place, back to the loft
wait back Back_25.xml
wait 1
click 176 234                     # the loft's second door: the three-ring dial
wait back Back_41_MG2.xml
wait mode 1
wait 1
move 603 307              # ring 1: half a turn clockwise
press
move 605 314
move 606 321
move 607 329
move 607 336
move 607 344
move 606 351
move 604 358
move 602 366
move 599 373
move 596 379
move 592 386
move 588 392
move 583 398
move 578 403
move 573 408
move 567 413
move 560 417
move 554 420
move 547 423
move 540 426
move 533 428
move 526 429
move 518 430
move 511 430
move 503 430
move 496 429
move 489 427
move 481 425
move 474 422
move 468 419
move 461 415
move 455 411
move 449 406
move 444 401
move 439 396
move 434 390
move 430 383
move 427 377
move 424 370
move 421 363
release
wait 1
move 670 286              # ring 2: eight notches back
press
move 665 274
move 660 262
move 654 251
move 647 240
move 639 230
move 630 220
move 621 211
move 611 203
move 600 196
move 589 189
move 577 183
move 565 179
move 553 175
move 540 172
move 527 171
move 514 170
move 501 170
move 488 172
move 476 174
move 463 177
move 451 182
move 439 187
move 428 193
move 417 200
move 407 208
move 397 217
move 388 226
move 380 236
move 373 247
move 366 258
move 360 270
move 356 282
release
wait 1
move 737 266              # ring 3: two notches on, to its mark: back to the loft
press
move 741 282
move 744 298
move 746 314
move 747 331
move 747 348
move 745 364
move 743 380
move 739 397
release
wait back Back_25.xml
wait 1
click 280 234                     # the loft's third door: the six discs
wait back Back_03_MG1.xml
wait mode 1
wait 1
move 563 310              # disc 1: its mark back under the pointer
press
move 564 314
move 564 318
move 565 321
move 565 325
move 565 329
move 564 333
move 564 337
move 563 341
move 561 344
move 560 348
move 558 351
move 556 354
move 553 358
move 551 360
move 548 363
move 545 366
move 542 368
move 538 370
release
wait 0.5
move 603 298              # disc 2: its mark back under the pointer
press
move 605 305
move 606 312
move 607 319
move 607 327
move 607 334
move 605 342
move 604 349
move 602 356
move 599 363
move 596 370
move 592 376
move 587 382
move 583 388
move 577 393
move 572 398
move 566 402
move 559 406
move 553 409
move 546 412
move 539 415
move 532 416
move 524 417
move 517 418
move 509 418
move 502 417
move 495 416
move 487 414
release
wait 0.5
move 643 285              # disc 3: its mark back under the pointer
press
move 646 295
move 648 306
move 649 317
move 649 328
move 648 338
move 647 349
move 645 359
move 641 370
move 637 380
move 633 389
move 627 399
move 621 407
move 614 416
move 607 423
move 599 430
move 590 437
release
wait 0.5
move 683 273              # disc 4: its mark back under the pointer
press
move 687 285
move 689 299
move 690 312
move 691 325
move 691 338
move 689 351
move 687 364
move 683 377
move 679 390
move 673 402
move 667 414
move 660 425
move 652 435
release
wait 0.5
move 723 260              # disc 5: its mark back under the pointer
press
move 728 277
move 731 294
move 733 311
move 733 329
move 732 346
move 730 363
move 726 380
move 721 397
move 715 413
move 707 429
move 698 443
move 688 458
move 677 471
move 665 484
move 652 495
move 638 505
move 624 515
move 608 523
move 592 530
move 576 535
move 559 539
move 542 542
move 525 544
move 507 544
move 490 543
move 473 540
move 456 536
move 439 531
move 423 524
move 408 517
move 393 508
move 379 497
move 366 486
move 353 474
move 342 461
move 332 447
move 323 432
move 315 416
release
wait 0.5
move 763 248              # disc 6: its mark back under the pointer, the discs set: back to the loft
press
move 768 265
move 772 283
move 774 300
move 775 318
release
wait back Back_25.xml
wait 1
click 384 234                     # the loft's fourth door: the planets
wait back Back_33_MG11.xml
wait mode 1
wait 1
move 657 177              # the first planet along its orbit, carrying its linked one
press
move 661 181
move 665 185
move 668 190
move 672 195
move 675 200
move 679 205
move 682 210
move 685 215
move 688 220
move 690 225
move 693 231
move 695 236
move 698 242
move 700 247
move 702 253
move 704 258
move 705 264
move 707 270
move 708 276
move 709 282
move 710 288
move 711 293
move 711 299
move 712 305
move 712 311
move 712 317
move 712 323
move 712 329
move 711 335
move 711 341
move 710 347
move 709 353
move 708 359
move 706 364
move 705 370
move 703 376
move 702 382
move 700 387
move 698 393
move 695 398
move 693 404
move 690 409
move 688 414
move 685 420
move 682 425
move 678 430
move 675 435
move 672 439
move 668 444
move 664 449
move 660 453
move 656 458
move 652 462
move 648 466
move 644 470
move 639 474
move 635 478
move 630 482
move 625 485
move 620 488
release
wait 0.5
move 409 216              # the second along its orbit, carrying its linked one
press
move 405 220
move 401 224
move 397 229
move 394 233
move 390 238
move 387 243
move 384 248
move 381 253
move 379 259
move 376 264
move 374 270
move 372 275
move 371 281
move 369 287
move 368 292
move 367 298
move 367 304
move 366 310
move 366 316
move 366 322
move 366 328
move 367 334
move 368 339
move 369 345
move 370 351
move 372 357
move 374 362
move 376 368
move 378 373
move 380 379
move 383 384
move 386 389
move 389 394
move 393 399
move 396 404
move 400 408
move 404 413
move 408 417
move 412 421
move 417 425
move 421 429
move 426 432
move 431 435
move 436 438
move 441 441
move 447 444
release
wait 0.5
move 431 341              # the third along its orbit, carrying its linked one: every planet home, back to the loft
press
move 432 346
move 435 351
move 437 356
move 440 361
move 444 366
move 447 370
move 451 374
move 456 378
move 460 381
move 465 384
move 470 387
move 475 390
move 480 392
move 486 393
move 491 395
move 497 395
move 502 396
move 508 396
release
wait back Back_25.xml
wait 1
click 512 714                     # the way back down to the hall
wait back Back_45.xml
wait 1
click 892 344                     # the light switch: every lamp is lit
wait state 0                      # the chapter is over: the main menu
wait 1
click 322 692                     # Options
wait window OptionsMenu
click 711 568                     # Cancel
wait state 0
wait 0.5
click 322 692                     # Options
wait window OptionsMenu
click 516 568                     # Credits
wait window CreditsMenu
click 516 618                     # OK
wait state 0
quit
)";

class BonusFlow : public flowtest::FlowRun {
protected:
    testsupport::TempFolder scripts;

    void WriteCompletedProfile() {
        SUserInfo player;
        player.Name = L"Greta";
        player.Difficulty = 1;
        player.GameCompleted = 1;
        player.BonusUnlockCount = 1;
        std::string bytes;
        ASSERT_TRUE(CUserList::WriteUser(player, bytes));
        fs::create_directories(SaveFolder() / "Users");
        std::ofstream(SaveFolder() / "Users" / "Greta.dat", std::ios::binary) << bytes;
    }
    int Play(const std::string& script, const std::function<void()>& eachTurn) {
        EXPECT_TRUE(scripts.Write("bonus.play", script));
        SRunOptions options;
        options.backend = qrncore::EPlatformBackend::Headless;
        options.dataFolder = dataFolder;
        options.saveBase = saveBase.Wide();
        options.onTurn = [eachTurn](GameApp&) { eachTurn(); };
        return RunReplay(scripts.WideFile(L"bonus.play"), L"", options);
    }
};

}  // namespace

TEST_F(BonusFlow, TheLanternLeadsToTheWorkshopWhoseSwitchEndsTheChapterAndTheMenuComesBack) {
    WriteCompletedProfile();
    // What the run passes through, seen each frame.
    bool bonusStarted = false, lockerOpen = false, lanternHeld = false, chooserAfterBonus = false;
    bool mapHoldsPier = false;
    int stepAtPier = -1, stepAtHall = -1;
    std::wstring lastBack;
    const int exitCode = Play(std::string(kToChooser) + kBonus, [&] {
        if (lanternHeld && g_gameState == kGameStateMainMenu && g_playMenu && g_playMenu->GetVisible())
            chooserAfterBonus = true;
        CLogic* logic = GetLogic();
        CBaseEpisod* episode = logic ? logic->Episode : nullptr;
        if (!episode) return;
        if (CBaseBack* back = episode->GetCurrentBack()) {
            lastBack = back->GetName();
            if (lastBack == L"Back_12.xml" && !bonusStarted) {
                bonusStarted = g_currentUser.CurrentGame == 2;
                stepAtPier = logic->StepIndex;
            }
            if (lastBack == L"Back_45.xml" && stepAtHall < 0) stepAtHall = logic->StepIndex;
            const auto& known = g_currentUser.MapLocations;
            if (lastBack == L"Back_12.xml" && g_currentUser.MapUnlocked &&
                std::find(known.begin(), known.end(), L"Back_12") != known.end())
                mapHoldsPier = true;
        }
        if (auto* level = dynamic_cast<CBaseLevel*>(episode->GetCurrentBack()))
            if (level->ActiveRegion && level->ActiveRegion->GetName() == L"Back_12_reg_1.xml") lockerOpen = true;
        if (g_currentUser.HasCounter(L"Lantern")) lanternHeld = true;
    });
    ASSERT_EQ(exitCode, kReplayFinished);

    EXPECT_TRUE(bonusStarted);
    EXPECT_EQ(stepAtPier, 5);  // "Step_006", the bonus episode played
    EXPECT_EQ(stepAtHall, 7);  // "Step_008", the Workshop played
    EXPECT_EQ(lastBack, L"Back_45.xml");
    EXPECT_TRUE(mapHoldsPier);
    EXPECT_TRUE(lockerOpen);
    EXPECT_TRUE(lanternHeld);

    // Past the last step: progress cleared, the completion kept, and no
    // chooser pushed on the player again.
    EXPECT_FALSE(chooserAfterBonus);
    const SUserInfo player = SavedPlayer();
    EXPECT_EQ(player.StepName, L"");
    EXPECT_EQ(player.EpisodeName, L"");
    EXPECT_EQ(player.CurrentGame, 0);
    EXPECT_EQ(player.GameCompleted, 1);
    EXPECT_EQ(player.BonusUnlockCount, 2);
    EXPECT_TRUE(player.Counters.empty());
    EXPECT_TRUE(player.BackSaves.empty());

    // The chapter's data loads and plays whole: no error or warning names
    // its files, objects, item, texts or sounds.
    for (const wchar_t* name : {L"Back_12", L"B12", L"R121", L"Bonus1", L"Lantern", L"lantern", L"Fonar", L"fonar",
                                L"pier", L"Pier_rain", L"Dozhd", L"Workshop", L"Back_45", L"B45", L"Back_14",
                                L"Back_25", L"minigame", L"MiniGame", L"MGButtons", L"Back_41_MG2", L"B41", L"krutilka",
                                L"41_", L"b41mg2", L"t_ring_dial", L"Back_03_MG1", L"B03", L"Kryg",
                                L"03_", L"b3_mg1", L"t_six_discs", L"Back_33_MG11", L"B33",
                                L"Ypiter", L"Ambr", L"Venera", L"33_", L"t_planets"})
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, name) + log.Count(qrncore::LogLevel::Warning, name), 0)
            << name;
    EXPECT_EQ(log.Count(L"Start episod"), 0);
}
